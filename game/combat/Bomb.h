#pragma once
// Bomb: a kunai that explodes into an area blast when it reaches a target or bounces off
// ground, thorns or a shield. It never damages one target directly.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/Projectiles.h"

class Bomb : public Projectiles {
public:
    /// The blast's ramp-up and fade in seconds.
    static constexpr float BlastRampUp = 0.15f;
    static constexpr float BlastFadeAway = 0.5f;

    Bomb();

    // settings handed to the blast
    float BlastRadius = 10;
    float BlastStrength = 10;
    engine::Color BlastColor{1, 1, 1, 0.5f};

protected:
    void Deflect(bool hitGround) override;
    void InflictDamage(engine::Collider& other) override;

private:
    void Explode();
    /// The blast's one target tag, kept so an explosion builds no list.
    std::vector<std::string> blastTargets;
};
