#pragma once
#include "game/core/DamageSpot.h"
#include "game/core/DamageType.h"

/// Anything that can be struck: the hero, enemies, spores, cages.
class IActor {
public:
    virtual ~IActor() = default;
    /// Delivers one hit; true when the actor accepted it.
    virtual bool TakeDamage(float damage, DamageType type, DamageSpot spot) = 0;
};
