#include "game/world/ParallaxLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"

void ParallaxLayer::LateUpdate() {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vec3 c = cam->GetEntity().Position();
    float x = c.x * Follow + OffsetAcross * cam->HalfWidth();
    // Tiles sit a whole width apart around the middle one: hop a whole tile when the camera
    // outruns this one.
    if (TileWidth > 0) x += std::floor((c.x - x) / TileWidth + 0.5f) * TileWidth;
    // The eye as it would stand on the view the offsets were set for, with the same bottom edge.
    const float eyeY = c.y - (cam->OrthographicSize - ViewHalfHeight);
    GetEntity().SetPosition({x, eyeY * Follow + OffsetY, 0});
    if (CoverWidth > 0) {
        const float stretch = std::max(1.0f, 2 * cam->HalfWidth() / CoverWidth);
        const engine::Vec3 scale = GetEntity().LocalScale();
        if (scale.x != stretch) GetEntity().SetLocalScale({stretch, scale.y, scale.z});
    }
}
