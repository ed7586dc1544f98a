#pragma once
// KillingDash: the sound of a dash deals its damage to the enemies it struck through (clips:
// dash_killing).
#include "game/audio/SoundPlayer.h"

class KillingDash : public SoundPlayer<KillingDash> {
public:
    KillingDash() = default;
};
