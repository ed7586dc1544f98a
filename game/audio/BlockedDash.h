#pragma once
// BlockedDash: the sound of a dash is blocked by a shield (clips: dash_blocked).
#include "game/audio/SoundPlayer.h"

class BlockedDash : public SoundPlayer<BlockedDash> {
public:
    BlockedDash() = default;
};
