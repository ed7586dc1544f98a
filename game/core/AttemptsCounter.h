#pragma once
// AttemptsCounter: uses left out of a maximum (kunai, dodges, tornadoes, dashes).
#include "engine/core/Event.h"

class AttemptsCounter {
public:
    explicit AttemptsCounter(int max);
    virtual ~AttemptsCounter() = default;

    bool Available() const { return remaining > 0; }
    bool Maxed() const { return remaining >= Max; }
    int Remaining() const { return remaining; }

    /// One use; may go below 0.
    void Use();
    /// Gives uses back without bounds.
    void Reclaim(int amount);
    void ReclaimClamped(int amount);
    /// newMax ≤ 0 refills to Max; otherwise both become newMax.
    void Reset(int newMax = 0);

    int Max;
    /// Raised after every change of Remaining (also when the value stays the same).
    engine::Event<> OnChange;

private:
    void Store(int value);
    int remaining;
};
