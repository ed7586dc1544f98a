/*
 * Tests the enemy's Shielder and hands the kill to the base class, which does the counting.
 */
#include "game/goals/ShieldEnemiesKilled.h"

#include "game/enemy/Enemy.h"

namespace goals {

std::string ShieldEnemiesKilled::Description() const {
    return "Kill " + std::to_string(GoalCount) + " shield enemies";
}

void ShieldEnemiesKilled::EnemyKilled(enemy::Enemy& e) {
    if (e.Shielder) EnemiesKilled::EnemyKilled(e);
}

}  // namespace goals
