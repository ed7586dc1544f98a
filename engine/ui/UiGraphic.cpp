/*
 * Combines the colour factors of a graphic and converts its canvas layout into an upright pixel
 * rectangle with an angle and a pivot.
 */
#include "engine/ui/UiGraphic.h"

#include <cmath>

namespace engine {

engine::Color UiGraphic::DrawnColor() const {
    engine::Color c = Color * stateTint;
    c.a *= shownAlpha;
    return c;
}

UiGraphic::Placement UiGraphic::Place(const UiLayout& layout, const UiScreen& screen) {
    const float s = screen.Scale();
    const Vec2 pivotCanvas = layout.PivotPoint();
    const Vec2 pivotPixels{pivotCanvas.x * s, screen.HeightPixels - pivotCanvas.y * s};
    const float sx = layout.ToCanvas.ScaleX(), sy = layout.ToCanvas.ScaleY();
    const float w = layout.Size.x * std::fabs(sx) * s, h = layout.Size.y * std::fabs(sy) * s;
    // The pivot as a fraction of the rectangle from its lower left, as the layout holds it.
    const Vec2 fraction{layout.Size.x > 0 ? -layout.Min.x / layout.Size.x : 0.5f,
                        layout.Size.y > 0 ? -layout.Min.y / layout.Size.y : 0.5f};
    Placement p;
    // Places the rectangle so that its pivot lands on pivotPixels. Pixel y runs down, so the top
    // edge lies (1 - fraction.y) * h above the pivot: 75 pixels for h 100 and fraction.y 0.25.
    p.Rect = {pivotPixels.x - fraction.x * w, pivotPixels.y - (1 - fraction.y) * h, w, h};
    p.Degrees = layout.ToCanvas.RotationDegrees();
    p.Pivot = {fraction.x, 1 - fraction.y};
    p.FlipY = sy < 0;
    return p;
}

}  // namespace engine
