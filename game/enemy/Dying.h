#pragma once
// enemy::Dying: the fall of an enemy with no health left. It is flung away in the hero's facing
// direction (a shield bearer just drops), stops blocking and noticing a tenth of a second later,
// fades out, and goes back to the pool. It refuses every blow, so a corpse is never killed twice.
#include <memory>
#include <vector>

#include "game/enemy/EnemyState.h"

namespace engine {
class Collider;
}
namespace Zindles {
class Macro;
}

namespace enemy {

class Dying : public EnemyState {
public:
    /// Gravity while falling.
    static constexpr float FallingGravity = 4;
    /// Strength of the fling per unit of mass; half of it goes upward.
    static constexpr float FlingForce = 400;
    static constexpr float FlingLift = 0.5f;
    /// Seconds of game time before the enemy stops blocking, and of the fade after it.
    static constexpr float SwitchOffDelay = 0.1f;
    static constexpr float FadeTime = 0.75f;
    /// Colliders on entities of this name stay solid, so the body still lands.
    static constexpr const char* FeetName = "Feet";

    explicit Dying(enemy::Enemy& owner);
    ~Dying() override;
    const char* Name() const override { return "Dying"; }

    void OnEnter() override;
    void OnExit() override;
    void HeroDetectedEvent(IActor*) override {}
    void HeroDepartedEvent(IActor*) override {}
    bool TakeDamageEvent(DamageType, float) override { return false; }

private:
    /// Colliders (but the feet), the range, the on-screen count and the facing.
    void EnableFunctionalities(bool enable);
    void Fling();

    float previousGravity = 1;
    std::vector<engine::Collider*> switched;   // the enemy's own, found once
    std::shared_ptr<Zindles::Macro> sequence;  // built once, played at every death
};

}  // namespace enemy
