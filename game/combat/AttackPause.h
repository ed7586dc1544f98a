#pragma once
// AttackPause: the hit pause. Every accepted hit on an enemy stops the game for an instant and
// lets time flow back in over 0.15 s of real time; a hit on the hero or its death holds it
// still for 0.45 s first. The dash finisher asks for a pause of its own length (SlowTime), the
// pause menu ends any pause before it stops time itself (Cancel).
//
// The pause clock runs on real time, so the pause is as long in slow motion as at full speed.
// Its done fraction d rises from where a request reset it to 1 and beyond; the time scale
// during a pause is clamp(d, 0, 1) to the power 1.5: still while d ≤ 0, then easing back in.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Throttle.h"

namespace enemy {
class Enemy;
}

class AttackPause : public MonoSingleton<AttackPause> {
public:
    /// Real seconds over which time flows back in after a pause.
    static constexpr float RampSeconds = 0.15f;
    /// Where a hit on the hero starts the clock: three ramps of stillness before the ramp.
    static constexpr float LongPauseStart = -3;
    /// Real seconds between the pause's time-scale updates.
    static constexpr float Tick = 0.01f;

    /// Stands still for `duration` − 0.15 s of real time, then eases back in over 0.15 s (a
    /// shorter duration starts part-way up the ramp).
    void SlowTime(float duration);
    /// Ends any pause now at full speed, and leaves the time scale to whoever sets it next (the
    /// pause menu stops time right after).
    void Cancel();
    /// The short pause of a hit on an enemy.
    void SlowDown(enemy::Enemy& damaged);
    /// The long pause of a hit on the hero or its death.
    void SlowDown();

    /// A pause has been asked for and has not run out.
    bool Pausing() const { return slowTime.DonePercent() < 1; }
    /// The time scale the pause clock asks for right now.
    float ScaleNow() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine PauseRoutine();
    static bool InTutorial();

    engine::RoutineHandle routine;
    bool started = false;

    Zindles::Throttle slowTime{RampSeconds, Zindles::Throttle::Type::Unscaled};
    bool cancel = false;
    std::vector<engine::Subscription> subscriptions;
};
