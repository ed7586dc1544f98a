/*
 * Hands out up to TotalCount places, kept as handles in order of acquisition. Acquire, IsAvailable
 * and Holders drop destroyed components first, so the size they work with counts live holders
 * only.
 */
#include "game/util/CountingHolds.h"

#include <algorithm>

namespace Zindles {

CountingHolds::CountingHolds(int totalCount) : TotalCount(totalCount) {
    // A negative count would turn into a huge size here; it reserves nothing, and Acquire then
    // refuses everyone.
    holders.reserve(static_cast<std::size_t>(std::max(totalCount, 0)));
}

bool CountingHolds::Acquire(engine::Component* holder) {
    DropDestroyed();
    if (!holder) return false;
    // Tested before the limit: with TotalCount 2 and both places taken, a current holder still
    // gets true and takes no second place.
    if (Holds(holder)) return true;
    if (static_cast<int>(holders.size()) >= TotalCount) return false;
    holders.emplace_back(holder);
    return true;
}

bool CountingHolds::IsAvailable(const engine::Component* holder) {
    DropDestroyed();
    if (static_cast<int>(holders.size()) < TotalCount) return true;
    return holder && Holds(holder);
}

void CountingHolds::Release(const engine::Component* holder) {
    std::erase_if(holders, [holder](const engine::Handle<engine::Component>& h) {
        return !h || h.Get() == holder;
    });
}

void CountingHolds::Reset() {
    holders.clear();
}

const std::vector<engine::Handle<engine::Component>>& CountingHolds::Holders() {
    DropDestroyed();
    return holders;
}

void CountingHolds::DropDestroyed() {
    std::erase_if(holders, [](const engine::Handle<engine::Component>& h) { return !h; });
}

bool CountingHolds::Holds(const engine::Component* holder) const {
    return std::any_of(
        holders.begin(), holders.end(),
        [holder](const engine::Handle<engine::Component>& h) { return h.Get() == holder; });
}

}  // namespace Zindles
