#pragma once
// EnemiesKilled: kills of any enemy; the kinds below it count only some enemies.
#include "engine/core/Event.h"
#include "game/goals/AbstractGoal.h"

namespace enemy {
class Enemy;
}

namespace goals {

class EnemiesKilled : public AbstractGoal {
public:
    explicit EnemiesKilled(std::int32_t goalCount);

    std::string Name() const override { return "Enemies Killed"; }
    std::string Description() const override;
    const char* Kind() const override { return "EnemiesKilled"; }
    void Start() override;
    void Stop() override;

    /// Counts the kill; kinds that count only some enemies test it first.
    virtual void EnemyKilled(enemy::Enemy& e);

private:
    engine::Subscription killed;
};

}  // namespace goals
