#pragma once
// EnemiesHit: accepted hits of one kind (dash, kunai, firefly link...) on any enemy.
#include "engine/core/Event.h"
#include "game/core/DamageType.h"
#include "game/goals/AbstractGoal.h"

namespace enemy {
class Enemy;
}

namespace goals {

class EnemiesHit : public AbstractGoal {
public:
    EnemiesHit(std::int32_t goalCount, DamageType type);

    std::string Name() const override;
    std::string Description() const override;
    const char* Kind() const override { return "EnemiesHit"; }
    void Start() override;
    void Stop() override;

    /// Counts the hit when it was dealt by this goal's kind of attack.
    virtual void EnemyDamaged(enemy::Enemy& e);

    /// A damage kind as the goal texts write it: its own name ("Dash", "FireflyLink").
    static const char* TypeName(DamageType type);

protected:
    DamageType type;

private:
    engine::Subscription damaged;
};

}  // namespace goals
