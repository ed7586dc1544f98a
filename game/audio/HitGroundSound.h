#pragma once
// HitGroundSound: the sound of a hit on the ground, for the scene to use (clips: ground_hit).
#include "game/audio/SoundPlayer.h"

class HitGroundSound : public SoundPlayer<HitGroundSound> {
public:
    HitGroundSound() = default;
};
