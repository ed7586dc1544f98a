#pragma once
// SpriteRenderer: draws a sprite at its entity's world position, rotation and scale, about the
// sprite's pivot. Flips mirror the picture about the pivot.
#include <array>

#include "engine/render/RendererComponent.h"

namespace engine {

class Sprite;

class SpriteRenderer : public RendererComponent {
public:
    /// Nothing is drawn while it is null.
    const engine::Sprite* Sprite = nullptr;
    bool FlipX = false;
    bool FlipY = false;

    void Draw(WorldCanvas& canvas) const override;
    /// The sprite's world bounds (empty at the entity's position without a sprite).
    WorldRect Bounds() const override;
    /// The picture's corners in the world: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> Corners() const;
};

}  // namespace engine
