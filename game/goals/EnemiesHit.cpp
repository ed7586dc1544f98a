/*
 * Counts hits of one damage kind. Start subscribes to the damage event shared by all enemies, and
 * each hit then goes through the virtual EnemyDamaged, where a derived goal can add its own test
 * before the kind is compared here. Stop drops the subscription.
 */
#include "game/goals/EnemiesHit.h"

#include "game/enemy/Enemy.h"

namespace goals {

EnemiesHit::EnemiesHit(std::int32_t goalCount, DamageType type)
    : AbstractGoal(goalCount), type(type) {}

const char* EnemiesHit::TypeName(DamageType type) {
    switch (type) {
        case DamageType::Dash:
            return "Dash";
        case DamageType::Tornado:
            return "Tornado";
        case DamageType::Dive:
            return "Dive";
        case DamageType::Projectile:
            return "Projectile";
        case DamageType::Thorn:
            return "Thorn";
        case DamageType::FireflyLink:
            return "FireflyLink";
        case DamageType::FireflyRevenge:
            return "FireflyRevenge";
        case DamageType::FireflyCharge:
            return "FireflyCharge";
        case DamageType::ShadowClone:
            return "ShadowClone";
    }
    // Reached by a value with no case above, so the texts still have a word to print.
    return "Unknown";
}

std::string EnemiesHit::Name() const {
    return std::string(TypeName(type)) + " Attacks";
}

std::string EnemiesHit::Description() const {
    // One "attack" whatever the count: the players know this line as it stands.
    return "Perform " + std::to_string(GoalCount) + " " + TypeName(type) + " attack";
}

void EnemiesHit::Start() {
    AbstractGoal::Start();
    damaged =
        enemy::Enemy::OnAnyDamaged().SubscribeScoped([this](enemy::Enemy& e) { EnemyDamaged(e); });
}

void EnemiesHit::Stop() {
    damaged.Release();
    AbstractGoal::Stop();
}

void EnemiesHit::EnemyDamaged(enemy::Enemy& e) {
    // DamagedBy is read while the event is being handled, so the enemy must have it set before
    // raising the event.
    if (e.DamagedBy == type) IncrementCount();
}

}  // namespace goals
