#pragma once
// ClonePowerup: a shadow clone follows the hero, nine frames late, and strikes again what the hero
// struck. Its time counts at once; the clone leaves when it ends.
#include "game/powerups/Powerup.h"

namespace engine {
class Template;
}

class ClonePowerup : public Powerup {
public:
    static constexpr const char* TypeName = "clone";
    /// The shadow clone's template.
    engine::Template* CloneTemplate = nullptr;

    bool IsAvailable() const override;
    void Activate() override;
};
