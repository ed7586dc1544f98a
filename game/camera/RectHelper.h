#pragma once
// RectHelper: whether a point lies on an interface element, for lessons that wait for a touch on
// something shown on screen.
#include "engine/core/Math.h"

namespace engine {
class UiRect;
}

class RectHelper {
public:
    /// Whether the world point, as the main camera shows it, lies on the element.
    static bool IsTouchingWorldPoint(const engine::UiRect& rect, engine::Vec2 point);
    /// Whether the screen point (pixels, origin at the bottom left) lies on the element.
    static bool IsTouchingScreenPoint(const engine::UiRect& rect, engine::Vec2 point);
};
