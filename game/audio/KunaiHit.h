#pragma once
// KunaiHit: the sound of a kunai hit, for the scene to use (clips: kunai_hit).
#include "game/audio/SoundPlayer.h"

class KunaiHit : public SoundPlayer<KunaiHit> {
public:
    KunaiHit() = default;
};
