#pragma once
// MonoDelayed: a pooled component that does its work every `interval` seconds of game time
// instead of every frame, and only while it is active.
#include "game/persistence/MonoCache.h"

class MonoDelayed : public MonoCache {
public:
    /// Restarts the periodic work at a new interval: first after one frame period, then every
    /// `newInterval` seconds. An interval of 0 or less means every frame.
    void Reconfigure(float newInterval);

    void OnEnable() override;
    void OnDisable() override;
    /// The periodic work.
    virtual void DelayedUpdate() = 0;

protected:
    float interval = 0.1f;

private:
    // Our own key, so a subclass's scheduled calls are left alone.
    static constexpr int DelayedKey = 0x4d444c59;
};
