#pragma once
// NormalDash: the sound of a plain dash, for the scene to use (clips: dash_normal).
#include "game/audio/SoundPlayer.h"

class NormalDash : public SoundPlayer<NormalDash> {
public:
    NormalDash() = default;
};
