#pragma once
// FootStepSound: the sound of each footstep of the run (clips: footstep_1, footstep_2, footstep_3).
#include "game/audio/SoundPlayer.h"

class FootStepSound : public SoundPlayer<FootStepSound> {
public:
    FootStepSound() = default;
};
