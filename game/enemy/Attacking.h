#pragma once
// Attacking: what the three attacks share. An attack under way always plays to the end of its
// animation; then it starts over while someone is still in range, or the enemy goes back to
// idling.
#include "engine/core/Math.h"
#include "game/enemy/EnemyState.h"

class MonoCache;

namespace enemy {

class Attacking : public EnemyState {
public:
    using EnemyState::EnemyState;

    void OnUpdate() override;
    void HeroDetectedEvent(IActor*) override {}
    void HeroDepartedEvent(IActor*) override {}


protected:
    /// Takes a kunai of the enemy's own kind at `from` and launches it; nothing without one.
    void ThrowKunai(engine::Vec2 from, engine::Vec2 aim, float speed);
};

}  // namespace enemy
