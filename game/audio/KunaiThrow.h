#pragma once
// KunaiThrow: the sound of a kunai throw, for the scene to use (clips: kunai_throw).
#include "game/audio/SoundPlayer.h"

class KunaiThrow : public SoundPlayer<KunaiThrow> {
public:
    KunaiThrow() = default;
};
