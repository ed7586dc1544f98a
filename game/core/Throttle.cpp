#include "game/core/Throttle.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/core/PauseClock.h"

namespace Zindles {

namespace {
// The two clocks, shared by every throttle. The unscaled one ignores slow motion but stands
// still while the game is paused.
float ScaledClock() { return engine::Time::Now(); }
float RealClock() { return PauseClock::Now(); }
}  // namespace

Throttle::Throttle(float interval, Type type)
    : Interval(interval),
      getTime(type == Type::Scaled ? &ScaledClock : &RealClock),
      lastTime(-interval) {}

bool Throttle::IsReady(bool reset) {
    const float now = getTime();
    const bool ready = now - lastTime >= Interval;
    if (ready && reset) lastTime = now;
    return ready;
}

void Throttle::Reset(float percentage) { lastTime = getTime() - Interval * percentage; }

float Throttle::Elapsed() const { return getTime() - lastTime; }

float Throttle::DonePercent() const { return Elapsed() / Interval; }

float Throttle::DonePercentClamped() const { return engine::Clamp01(DonePercent()); }

}  // namespace Zindles
