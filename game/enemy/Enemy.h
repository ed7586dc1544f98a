#pragma once
// Enemy: the fighting enemies (standing or flying, slashing or throwing, with or without a
// shield). The rest of the game learns of their hits and deaths through the two class-wide
// events, which always hold a callback that does nothing, so raising needs no check.
#include "engine/core/Event.h"
#include "game/core/DamageType.h"
#include "game/enemy/EnemyActor.h"

class HealthBar;

namespace enemy {

class Enemy : public EnemyActor {
public:
    /// Raised after any enemy accepted damage.
    static engine::Event<Enemy&>& OnAnyDamaged();
    /// Raised after damage left an enemy with no health (always after its OnAnyDamaged).
    static engine::Event<Enemy&>& OnAnyKilled();

    // settings
    ::HealthBar* HealthBar = nullptr;  // on the enemy's own entity tree
    bool Flyer = false;
    bool Shooter = false;
    bool Shielder = false;

    // the last accepted hit
    float DamagedAmount = 0;
    DamageType DamagedBy = DamageType::Dash;
    DamageSpot DamagedAt = DamageSpot::Overall;

    /// The damage one enemy attack deals to the hero.
    static constexpr int Damage = 1;
};

}  // namespace enemy
