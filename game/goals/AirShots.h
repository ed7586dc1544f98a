#pragma once
// AirShots: kunai hits thrown while the hero is off the ground.
#include "game/goals/EnemiesHit.h"

namespace goals {

class AirShots : public EnemiesHit {
public:
    explicit AirShots(std::int32_t goalCount);

    std::string Name() const override { return "Air Shots"; }
    std::string Description() const override;
    const char* Kind() const override { return "AirShots"; }
    void EnemyDamaged(enemy::Enemy& e) override;
};

}  // namespace goals
