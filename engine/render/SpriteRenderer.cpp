/*
 * Turns a sprite's size, pivot and flips into four world corners, which Draw hands to the canvas
 * and Bounds encloses, so what is drawn and what is measured agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldCanvas.h"

namespace engine {

std::array<Vec2, 4> SpriteRenderer::Corners() const {
    const Vec2 size = Sprite ? Sprite->Size() : Vec2{};
    const Vec2 pivot = Sprite ? Sprite->Pivot() : Vec2{};
    const float mirrorX = FlipX ? -1.0f : 1.0f, mirrorY = FlipY ? -1.0f : 1.0f;
    constexpr std::array<Vec2, 4> picture{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    std::array<Vec2, 4> corners{};
    // With size 2 by 3 and pivot (0.5, 0), x runs from -1 to 1 and y from 0 to 3; FlipX swaps the
    // x values while each index keeps its picture corner.
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = {(picture[i].x - pivot.x) * size.x * mirrorX,
                      (picture[i].y - pivot.y) * size.y * mirrorY};
    PlaceInWorld(GetEntity(), corners);
    return corners;
}

void SpriteRenderer::Draw(WorldCanvas& canvas) const {
    if (!Sprite) return;
    canvas.Quad(Sprite, Corners(), FinalColor());
}

WorldRect SpriteRenderer::Bounds() const {
    const std::array<Vec2, 4> corners = Corners();
    return BoundsOf(corners);
}

}  // namespace engine
