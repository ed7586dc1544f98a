#pragma once
#include <cstdint>

/// What dealt a hit; the goals, enemies and fireflies read it.
enum class DamageType : std::int32_t {
    Dash = 0,
    Tornado = 1,
    Dive = 2,
    Projectile = 3,
    Thorn = 4,
    FireflyLink = 5,
    FireflyRevenge = 6,
    FireflyCharge = 7,
    ShadowClone = 8,
};
