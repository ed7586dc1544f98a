#pragma once
// Needle: one throw becomes a fan of five needles: the aimed one in the middle, two at ±5°
// slightly slower and two at ±10° slower still.
#include <array>

#include "game/combat/Projectiles.h"

class Needle : public Projectiles {
public:
    /// The four needles beside the aimed one: turn in degrees and share of its speed.
    struct Spread {
        float Degrees;
        float SpeedFactor;
    };
    static constexpr std::array<Spread, 4> Fan{{{-5, 0.95f}, {5, 0.95f}, {-10, 0.9f}, {10, 0.9f}}};

    /// Throws this needle at the target and four more from the pool around it. The extra ones
    /// are not thrown themselves (so they spawn no more) and keep the offscreen check on.
    void Throw(engine::Vec2 target) override;
};
