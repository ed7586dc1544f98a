#pragma once
// SvgInfo: what the engine reads from an SVG file itself: whether the markup is well formed,
// the drawing's size and its pivot. Rasterising is left to SDL_image; this check runs without a
// renderer so that a bad file is reported at load time, headless or not.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SvgInfo {
public:
    /// Width and height in SVG user units (the width/height attributes, else the viewBox).
    Vec2 Size{};
    /// From the root's `data-pivot="x y"` (fractions from the bottom-left); the centre by default.
    Vec2 Pivot{0.5f, 0.5f};

    /// Reads `text`. On failure returns false and sets `problem` to one short phrase
    /// ("unclosed <g> element", "no width/height or viewBox").
    static bool Read(std::string_view text, SvgInfo& out, std::string& problem);
};

}  // namespace engine
