#pragma once
// Ghost: a kunai that passes through ground, thorns and shields and damages every target it
// crosses, once each time it enters one. It ends only by its lifetime or leaving the view.
#include "game/combat/Projectiles.h"

class Ghost : public Projectiles {
protected:
    void HitTarget(engine::Collider& other) override;
    void Deflect(bool hitGround) override {}
};
