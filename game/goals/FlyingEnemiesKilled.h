/*
 * Narrows EnemiesKilled by overriding its texts and the EnemyKilled test; the subscription, the
 * count and the constructor are inherited from the base.
 */
#pragma once
// FlyingEnemiesKilled: kills of flying enemies only.
#include "game/goals/EnemiesKilled.h"

namespace goals {

class FlyingEnemiesKilled : public EnemiesKilled {
public:
    using EnemiesKilled::EnemiesKilled;

    std::string Name() const override { return "Flying Enemies Killed"; }
    std::string Description() const override;
    const char* Kind() const override { return "FlyingEnemiesKilled"; }
    void EnemyKilled(enemy::Enemy& e) override;
};

}  // namespace goals
