#pragma once
// CamShake: short random jolts of the camera after hits: a long shake when the hero is hit or
// dies, or when a firefly link strikes an enemy; a short one for any other hit on an enemy.
// The player's "reduce screen shake" setting makes every jolt smaller (Settings::ShakeScale).
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/DamageType.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Throttle.h"

class Hero;

class CamShake : public MonoSingleton<CamShake> {
public:
    /// Seconds of real time of one short shake; a long one starts this many times further back.
    static constexpr float ShakeTime = 0.1f;
    static constexpr float LongShakeStart = -5;
    /// Seconds of real time each jolt stays before it is taken back.
    static constexpr float JoltTime = 0.01f;

    /// Radius of one jolt in world units, at full shake.
    float Magnitude = 0.5f;

    // reactions (the hero's are subscribed before the first frame)
    /// The hero was hit or died: about 0.6 s of shaking.
    void OnHeroHit();
    /// An enemy accepted damage: a long shake for a firefly link, else 0.1 s.
    void OnEnemyDamaged(DamageType damagedBy);

    /// Still shaking (or asked to).
    bool Shaking() const { return shakeTime.DonePercent() < 1; }
    /// The jolt applied to the camera right now (zero between jolts).
    engine::Vec3 CurrentJolt() const { return jolt; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Shake();
    void Jolt();
    void TakeBackJolt();
    engine::Vec3 RandomInUnitSphere() const;

    Zindles::Throttle shakeTime{ShakeTime};
    engine::Vec3 jolt;
    engine::RoutineHandle shaker;

    std::vector<engine::Subscription> subscriptions;  // to the hero's blows and the enemies'
};
