#pragma once
// HookList: the components that one per-frame hook (Update, LateUpdate) runs on this frame, in
// creation order. The scene adds a component when it becomes started, active and enabled and
// takes it out when it stops being so, so a frame walks only the components it calls.
//
// Members may come and go while Run walks the list (a component switching another on or off
// in its Update): one that joins behind the one being called is called later in the same walk,
// one that joins ahead of it waits for the next frame, and one that leaves before its turn is
// not called. That is what a walk over every component in creation order, asking each whether
// it is active, would do.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
public:
    void Reserve(std::size_t n) { items.reserve(n); }
    /// Puts the component at its place in creation order (it must not be a member yet).
    void Insert(Component* c);
    /// Takes the component out (nothing when it is not a member).
    void Remove(Component* c);
    std::size_t Size() const { return items.size(); }

    /// Calls `call(component)` for each member in creation order, members changing as it goes.
    template <class Call>
    void Run(Call&& call) {
        for (cursor = 0; cursor < static_cast<std::ptrdiff_t>(items.size()); ++cursor)
            call(*items[static_cast<std::size_t>(cursor)]);
        cursor = -1;
    }

private:
    std::vector<Component*>::iterator Place(const Component* c);

    std::vector<Component*> items;
    std::ptrdiff_t cursor = -1;  // the member being called while Run walks; -1 otherwise
};

}  // namespace engine
