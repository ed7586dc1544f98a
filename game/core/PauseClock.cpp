/*
 * Derives pausable time from the engine's real clock by subtracting the finished pauses and the
 * one under way.
 */
#include "game/core/PauseClock.h"

#include "engine/core/SceneReset.h"
#include "engine/core/Time.h"

namespace {
// A new scene starts unpaused, whatever the last one was doing when it went.
const engine::SceneReset pauseReset{[] { PauseClock::Reset(); }};
}  // namespace

float PauseClock::Now() {
    const double real = engine::Time::RealTimePrecise();
    // Paused at 10 with 3 already counted, a reading at 14 gives 14 - 3 - 4 = 7, just as at the
    // moment of pausing.
    const double standing = paused ? real - pausedAt : 0;
    return static_cast<float>(real - pausedTotal - standing);
}

float PauseClock::Delta() { return paused ? 0 : engine::Time::UnscaledDelta(); }

void PauseClock::Pause() {
    if (paused) return;
    paused = true;
    pausedAt = engine::Time::RealTimePrecise();
}

void PauseClock::Resume() {
    if (!paused) return;
    paused = false;
    pausedTotal += engine::Time::RealTimePrecise() - pausedAt;
}

void PauseClock::Reset() {
    paused = false;
    timeScaleHeld = false;
    pausedAt = 0;
    pausedTotal = 0;
}
