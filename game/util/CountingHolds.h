#pragma once
// CountingHolds: at most TotalCount components may hold it at once (enemies taking turns).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Zindles {

class CountingHolds {
public:
    explicit CountingHolds(int totalCount);

    /// True if `holder` holds already or takes a free place; false when all places are taken.
    bool Acquire(engine::Component* holder);
    /// Whether `holder` could hold now: a place is free, or it holds one.
    bool IsAvailable(const engine::Component* holder);
    void Release(const engine::Component* holder);
    void Reset();

    /// The current holders, in order of acquisition. A holder that has been destroyed gives its
    /// place up, so a killed enemy never keeps a place for ever.
    const std::vector<engine::Handle<engine::Component>>& Holders();

    const int TotalCount;

private:
    void DropDestroyed();
    bool Holds(const engine::Component* holder) const;

    std::vector<engine::Handle<engine::Component>> holders;
};

}  // namespace Zindles
