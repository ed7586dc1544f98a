#pragma once
// Draw2D: the drawing surface that the UI and debug overlays draw on, in window pixels with the
// origin at the TOP LEFT (y down), as SDL draws. The renderer implements it for the window and
// for the headless surface; tests use a recording fake.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, in window pixels
};

enum class TextAlign { Left, Center, Right };

class Draw2D {
public:
    virtual ~Draw2D() = default;
    /// Window size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void FillRect(const PixelRect& rect, Color color) = 0;
    /// Draws the sprite stretched into the rect, rotated by `degrees` (counter-clockwise on screen)
    /// about the pivot (0..1 of the rect, from its top left), tinted by colour. `fill` (0..1) cuts
    /// the sprite horizontally from the left (image fill amount).
    virtual void DrawSprite(const Sprite& sprite, const PixelRect& rect, float degrees, Vec2 pivot,
                            Color color, bool flipX = false, bool flipY = false,
                            float fill = 1) = 0;
    /// Text in the DejaVu sans bold face at `pixelSize`, aligned within the rect (vertically
    /// centred).
    virtual void DrawText(std::string_view text, const PixelRect& rect, float pixelSize,
                          Color color, TextAlign align) = 0;
    virtual Vec2 MeasureText(std::string_view text, float pixelSize) = 0;
    /// Clipping (masks): nested clips intersect.
    virtual void PushClip(const PixelRect& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
