#pragma once
// UiScreen: how canvas units map onto the window.
//
// The canvas is 900 units across the window's shorter side and scaled uniformly (a "match the
// shorter side" scaler): on a landscape window one unit is Height/900 pixels and the canvas is
// as many units wide as the window's aspect gives (1600 at 16:9, 2000 on a 20:9 phone, 1200 at
// 4:3); on a portrait window it is 900 units wide and as tall as the aspect gives (1600 at 9:16),
// so a layout made for 900 units of height still fits across a phone held upright. Widgets
// anchored to an edge follow the edges; centred ones stay centred.
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/UiLayout.h"

namespace engine {

struct UiScreen {
    static constexpr float ReferenceWidth = 1600;
    static constexpr float ReferenceHeight = 900;

    float WidthPixels = ReferenceWidth;
    float HeightPixels = ReferenceHeight;

    static UiScreen Of(float widthPixels, float heightPixels) {
        UiScreen s;
        s.WidthPixels = widthPixels > 0 ? widthPixels : ReferenceWidth;
        s.HeightPixels = heightPixels > 0 ? heightPixels : ReferenceHeight;
        return s;
    }
    /// Pixels per canvas unit.
    float Scale() const {
        return (HeightPixels < WidthPixels ? HeightPixels : WidthPixels) / ReferenceHeight;
    }
    /// The canvas size in units.
    Vec2 CanvasSize() const { return {WidthPixels / Scale(), HeightPixels / Scale()}; }

    /// Pixels with the origin at the bottom left (as touches come) to canvas units.
    Vec2 PixelsToCanvas(Vec2 pixelsBottomLeft) const { return pixelsBottomLeft / Scale(); }
    /// Canvas units to pixels with the origin at the bottom left.
    Vec2 CanvasToPixels(Vec2 canvas) const { return canvas * Scale(); }
    /// A canvas box to a drawing rectangle (origin top left, y down).
    PixelRect ToPixelRect(const UiBox& box) const {
        const float s = Scale();
        return {box.Min.x * s, HeightPixels - box.Max.y * s, box.Width() * s, box.Height() * s};
    }
};

}  // namespace engine
