#pragma once
// HeadShots: kunai hits on an enemy's head.
#include "game/goals/EnemiesHit.h"

namespace goals {

class HeadShots : public EnemiesHit {
public:
    explicit HeadShots(std::int32_t goalCount);

    std::string Name() const override { return "Head Shots"; }
    std::string Description() const override;
    const char* Kind() const override { return "HeadShots"; }
    void EnemyDamaged(enemy::Enemy& e) override;
};

}  // namespace goals
