#pragma once
// Throttle: a cooldown that answers whether Interval seconds have passed since its last reset.
// Scaled throttles run on game time; unscaled ones on real time less the pauses (PauseClock).

namespace Zindles {

class Throttle {
public:
    enum class Type { Scaled = 0, Unscaled = 1 };
    using TimeGetter = float (*)();

    explicit Throttle(float interval, Type type = Type::Unscaled);

    /// Ready when at least Interval has passed; a ready throttle restarts when `reset`.
    bool IsReady(bool reset = true);
    /// 0 restarts the full wait, 1 makes it ready now, 0.5 leaves half the wait.
    void Reset(float percentage = 0);
    float Elapsed() const;
    /// Elapsed / Interval, beyond 1 once ready.
    float DonePercent() const;
    float DonePercentClamped() const;

    float Interval;

private:
    TimeGetter getTime;
    float lastTime;
};

}  // namespace Zindles
