/*
 * Reuses the listening and counting of EnemiesKilled and replaces its texts and EnemyKilled, which
 * drops the kills that do not match.
 */
#pragma once
// ShieldEnemiesKilled: kills of shield enemies only.
#include "game/goals/EnemiesKilled.h"

namespace goals {

class ShieldEnemiesKilled : public EnemiesKilled {
public:
    using EnemiesKilled::EnemiesKilled;

    std::string Name() const override { return "Shield Enemies Killed"; }
    std::string Description() const override;
    const char* Kind() const override { return "ShieldEnemiesKilled"; }
    void EnemyKilled(enemy::Enemy& e) override;
};

}  // namespace goals
