#pragma once
// SprayPowerup: while it lasts kunai never run out, and the hand is full again at once. Its time
// counts from the hero's next throw.
#include "game/powerups/Powerup.h"

class SprayPowerup : public Powerup {
public:
    static constexpr const char* TypeName = "spray";

    bool IsAvailable() const override;
    void Activate() override;
};
