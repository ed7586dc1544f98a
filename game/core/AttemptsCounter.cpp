/*
 * Each change goes through Store, which writes the count before telling listeners.
 */
#include "game/core/AttemptsCounter.h"

#include <algorithm>

AttemptsCounter::AttemptsCounter(int max) : Max(max), remaining(max) {}

void AttemptsCounter::Store(int value) {
    remaining = value;
    OnChange.Raise();
}

void AttemptsCounter::Use() { Store(remaining - 1); }

void AttemptsCounter::Reclaim(int amount) { Store(remaining + amount); }

void AttemptsCounter::ReclaimClamped(int amount) {
    // The inner max keeps the bounds ordered, as clamp requires, even with a negative Max.
    Store(std::clamp(remaining + amount, 0, std::max(Max, 0)));
}

void AttemptsCounter::Reset(int newMax) {
    if (newMax > 0) Max = newMax;
    Store(Max);
}
