/*
 * Lets a hit through to EnemiesHit when it struck the head; the base, set to Projectile, then
 * checks the damage kind.
 */
#include "game/goals/HeadShots.h"

#include "game/enemy/Enemy.h"

namespace goals {

HeadShots::HeadShots(std::int32_t goalCount) : EnemiesHit(goalCount, DamageType::Projectile) {}

std::string HeadShots::Description() const {
    return "Perform " + std::to_string(GoalCount) + " head shots";
}

void HeadShots::EnemyDamaged(enemy::Enemy& e) {
    if (e.DamagedAt == DamageSpot::Head) EnemiesHit::EnemyDamaged(e);
}

}  // namespace goals
