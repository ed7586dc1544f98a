#pragma once
// ProjectilePowerup: the hero throws another projectile (a fan of needles, a bomb, a ghost) while
// it lasts. Always on offer. Its time counts from the hero's next throw.
#include "game/powerups/Powerup.h"

namespace engine {
class Template;
}

class ProjectilePowerup : public Powerup {
public:
    static constexpr const char* TypeName = "projectile";
    /// The projectile thrown while the buff lasts.
    engine::Template* Projectile = nullptr;

    bool IsAvailable() const override;
    void Activate() override;
};
