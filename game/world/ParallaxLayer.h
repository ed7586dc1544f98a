#pragma once
// ParallaxLayer: a backdrop layer that drifts with the camera at a fraction of its speed and
// repeats its tiles, so distant hills move slower than near ones and never run out.
#include "engine/core/Component.h"

class ParallaxLayer : public engine::Component {
public:
    /// 1 stays with the camera (the sky); 0 stands still in the world.
    float Follow = 0.5f;
    /// Width of one tile in world units; 0 for a single sprite that never repeats.
    float TileWidth = 0;
    /// Height and placement relative to the camera's y.
    float OffsetY = 0;

    void LateUpdate() override;
};
