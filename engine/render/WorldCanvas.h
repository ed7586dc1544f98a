#pragma once
// WorldCanvas: what a renderer component draws on, in world units. The renderer system turns
// it into screen geometry through the main camera; tests record what is drawn.
#include <array>
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

class WorldCanvas {
public:
    virtual ~WorldCanvas() = default;
    /// The sprite (a plain colour when null) mapped onto four world points: the picture's
    /// bottom-left, bottom-right, top-right and top-left corners, in that order.
    virtual void Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) = 0;
    /// A ribbon of plain colour through matching points of its two edges, one colour per pair.
    virtual void Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                        std::span<const Color> colors) = 0;
};

}  // namespace engine
