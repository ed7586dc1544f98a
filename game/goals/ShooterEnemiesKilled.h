/*
 * Builds on EnemiesKilled, whose subscription calls the EnemyKilled override here; the constructor
 * taking the goal count is inherited as it stands.
 */
#pragma once
// ShooterEnemiesKilled: kills of shooting enemies only.
#include "game/goals/EnemiesKilled.h"

namespace goals {

class ShooterEnemiesKilled : public EnemiesKilled {
public:
    using EnemiesKilled::EnemiesKilled;

    std::string Name() const override { return "Shooter Enemies Killed"; }
    std::string Description() const override;
    const char* Kind() const override { return "ShooterEnemiesKilled"; }
    void EnemyKilled(enemy::Enemy& e) override;
};

}  // namespace goals
