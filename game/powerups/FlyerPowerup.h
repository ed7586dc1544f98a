#pragma once
// FlyerPowerup: while it lasts every dash is free: the chain of dashes never runs dry. Its time
// counts from the hero's next dash.
#include "game/powerups/Powerup.h"

class FlyerPowerup : public Powerup {
public:
    static constexpr const char* TypeName = "flyer";

    bool IsAvailable() const override;
    void Activate() override;
};
