#include "game/util/MonoDelayed.h"

#include "engine/core/Time.h"

void MonoDelayed::Reconfigure(float newInterval) {
    interval = newInterval;
    CancelScheduled(DelayedKey);
    const int fps = engine::Time::TargetFrameRate();
    const float framePeriod = fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
    // The scheduler calls a non-positive repeat only once; a zero interval means every frame.
    const float every = interval > 0 ? interval : framePeriod;
    Schedule([this] { DelayedUpdate(); }, framePeriod, every, DelayedKey);
}

void MonoDelayed::OnEnable() {
    Reconfigure(interval);
}

void MonoDelayed::OnDisable() {
    CancelScheduled(DelayedKey);
}
