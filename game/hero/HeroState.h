#pragma once
// HeroState: a state of the hero. Commands and damage reach the current state; the defaults
// below are what most states do.
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "game/core/ActorState.h"
#include "game/core/DamageType.h"

class Hero;

class HeroState : public ActorState {
public:
    explicit HeroState(::Hero& owner);

    /// A guide marker led here (its first child).
    virtual void GuideEvent(engine::Entity& target) {}
    /// Default: lose a life; true.
    virtual bool TakeDamageEvent(DamageType type, float damage);
    /// Default: dash if a dash is left.
    virtual void DashEvent(engine::Vec2 touch);
    /// Default: throw if a kunai is in hand.
    virtual void ThrowEvent(engine::Vec2 touch);
    virtual void DodgeEvent(engine::Vec2 touch, engine::Vec2 direction);
    virtual void TornadoEvent(engine::Vec2 touch, engine::Vec2 direction);
    virtual void DiveEvent(engine::Vec2 touch);

    void OnUpdate() override {}

protected:
    ::Hero& Hero;
};
