#include "engine/core/HookList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

std::vector<Component*>::iterator HookList::Place(const Component* c) {
    return std::lower_bound(items.begin(), items.end(), c->CreationOrder(),
                            [](const Component* m, std::uint64_t order) {
                                return m->CreationOrder() < order;
                            });
}

void HookList::Insert(Component* c) {
    const auto at = items.insert(Place(c), c);
    // Joining ahead of the member being called shifts it one on: keep pointing at it.
    if (at - items.begin() <= cursor) ++cursor;
}

void HookList::Remove(Component* c) {
    const auto at = Place(c);
    if (at == items.end() || *at != c) return;
    const std::ptrdiff_t index = at - items.begin();
    items.erase(at);
    // Leaving at or ahead of the member being called: the next one slides into its place.
    if (index <= cursor) --cursor;
}

}  // namespace engine
