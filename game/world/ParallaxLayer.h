#pragma once
// ParallaxLayer: a backdrop layer that drifts with the camera at a fraction of its speed and
// repeats its tiles, so distant hills move slower than near ones and never run out.
//
// Heights are kept from the view's bottom edge: a taller view (a portrait window) shows more
// sky above the same hills instead of lifting the hills off the ground.
#include "engine/core/Component.h"

class ParallaxLayer : public engine::Component {
public:
    /// 1 stays with the camera (the sky); 0 stands still in the world.
    float Follow = 0.5f;
    /// Width of one tile in world units; 0 for a single sprite that never repeats.
    float TileWidth = 0;
    /// Height and placement relative to the camera's y, on a view of ViewHalfHeight.
    float OffsetY = 0;
    /// Half the view's height that OffsetY was chosen for.
    float ViewHalfHeight = 17.5f;
    /// Placement to the right of the camera, as a share of the view's half-width (the sun stays
    /// in the same part of the sky on every window).
    float OffsetAcross = 0;
    /// When positive: the width in world units that the layer's pictures cover around the
    /// camera. A wider view stretches the layer sideways until they cover it.
    float CoverWidth = 0;

    void LateUpdate() override;
};
