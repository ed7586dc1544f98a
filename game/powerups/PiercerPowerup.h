#pragma once
// PiercerPowerup: while it lasts dashes strike through shields. Its time counts from the hero's
// next dash.
#include "game/powerups/Powerup.h"

class PiercerPowerup : public Powerup {
public:
    static constexpr const char* TypeName = "piercer";

    bool IsAvailable() const override;
    void Activate() override;
};
