#pragma once
// Level: the level being played or chosen, the highest one reached, and the difficulty dial
// every enemy reads (health, throwing speed, attack delay, which kinds may appear).
#include <cstdint>

#include "game/core/MonoSingleton.h"

class Level : public MonoSingleton<Level> {
public:
    /// The level being played or chosen in the menu.
    std::int32_t Current = 1;
    /// The highest level reached.
    std::int32_t Max = 1;

    /// 1 in the tutorial; otherwise 7 per level plus 20.
    int EnemyHealth() const;
    /// How fast enemies throw: 1.5 per level plus 30, at most 100.
    int EnemyKunaiSpeed() const;
    /// Seconds between an enemy noticing the hero and attacking: 0.5 at level 0, 0 from 30 on.
    float EnemyAttackDelay() const;
};
