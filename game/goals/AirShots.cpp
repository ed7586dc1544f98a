#include "game/goals/AirShots.h"

#include "game/hero/Footing.h"
#include "game/hero/Hero.h"

namespace goals {

namespace {
/// Where the hero is at the moment of the hit, not where the kunai was thrown from: a kunai in
/// flight lands well after the throw, and the hero's feet decide.
bool HeroInTheAir() {
    const Hero* hero = Hero::Inst;
    return hero && hero->Footing && !hero->Footing->OnGround;
}
}  // namespace

AirShots::AirShots(std::int32_t goalCount) : EnemiesHit(goalCount, DamageType::Projectile) {}

std::string AirShots::Description() const {
    return "Perform " + std::to_string(GoalCount) + " air shots";
}

void AirShots::EnemyDamaged(enemy::Enemy& e) {
    if (HeroInTheAir()) EnemiesHit::EnemyDamaged(e);
}

}  // namespace goals
