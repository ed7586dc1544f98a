#pragma once
// FpsDisplay: marks the frame-rate readout on the main camera; the presentation mode switches it
// off so the attract sequence shows nothing but the game.
#include "engine/core/Component.h"

class FpsDisplay : public engine::Component {};
