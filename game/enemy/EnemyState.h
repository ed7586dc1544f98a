#pragma once
// EnemyState: a behaviour state of an enemy. The defaults are what idle and attack states do:
// noticing the hero starts the attack, losing it starts idling, and damage lowers health at
// most once per instant (dives and projectiles excepted).
#include <string>

#include "game/core/ActorState.h"
#include "game/core/DamageType.h"

class IActor;

namespace enemy {

class Enemy;

class EnemyState : public ActorState {
public:
    explicit EnemyState(enemy::Enemy& owner);

    /// The owner.
    enemy::Enemy& Enemy;

    /// Default: start the owner's attack.
    virtual void HeroDetectedEvent(IActor* hero);
    /// Default: start the owner's idling.
    virtual void HeroDepartedEvent(IActor* hero);
    /// Default: one hit per instant lowers the health bar; no health left starts dying.
    /// True when the hit was accepted.
    virtual bool TakeDamageEvent(DamageType type, float damage);

    /// Once the owner is active: subscribe to what every entry of this state will hear, so no
    /// entry in play has to (a first subscription to an event allocates).
    virtual void Listen() {}

    void OnUpdate() override {}
    /// Posts the named sound on the enemy.
    void FrameAudio(const std::string& audio) override;

    /// The health a hit of `amount` takes: truncated toward zero, nothing for less than 1 (or
    /// for a broken amount), at most the largest int.
    static int HealthTaken(float amount);

private:
    /// Scaled time of the last accepted hit; before any reading of the clock at first.
    float lastHitTime = -1;
};

}  // namespace enemy
