/*
 * Passes a kill on to the base class's count only when the enemy's Flyer is set.
 */
#include "game/goals/FlyingEnemiesKilled.h"

#include "game/enemy/Enemy.h"

namespace goals {

std::string FlyingEnemiesKilled::Description() const {
    return "Kill " + std::to_string(GoalCount) + " flying enemies";
}

void FlyingEnemiesKilled::EnemyKilled(enemy::Enemy& e) {
    if (e.Flyer) EnemiesKilled::EnemyKilled(e);
}

}  // namespace goals
