#include "game/world/ParallaxLayer.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"

void ParallaxLayer::LateUpdate() {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vec3 c = cam->GetEntity().Position();
    float x = c.x * Follow;
    // Tiles sit at -1, 0 and +1 widths: hop a whole tile when the camera outruns this one.
    if (TileWidth > 0) x += std::floor((c.x - x) / TileWidth + 0.5f) * TileWidth;
    GetEntity().SetPosition({x, c.y * Follow + OffsetY, 0});
}
