/*
 * Counts a kill through the base class when the enemy's Shooter is set, and otherwise ignores it.
 */
#include "game/goals/ShooterEnemiesKilled.h"

#include "game/enemy/Enemy.h"

namespace goals {

std::string ShooterEnemiesKilled::Description() const {
    return "Kill " + std::to_string(GoalCount) + " shooting enemies";
}

void ShooterEnemiesKilled::EnemyKilled(enemy::Enemy& e) {
    if (e.Shooter) EnemiesKilled::EnemyKilled(e);
}

}  // namespace goals
