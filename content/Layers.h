#pragma once
// The game's physics layers (game/core/Layers.h) and which of them meet.
#include "game/core/Layers.h"

namespace content {

namespace Layer = ::Layer;

/// Names the layers ("Ground", "Enemy", ...) and sets the collision matrix.
void SetUpLayers();

}  // namespace content
