#pragma once
// UiLayout: where a widget ended up: the map from its own frame to canvas units, and its
// rectangle in its own frame (the pivot sits at the frame's origin).
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

/// An axis-aligned box in canvas units (origin bottom left, y up).
struct UiBox {
    Vec2 Min, Max;
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    bool Contains(Vec2 p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
};

struct UiLayout {
    UiMatrix ToCanvas;
    Vec2 Min;   // lower-left corner in the widget's own frame
    Vec2 Size;  // width and height in the widget's own frame

    Vec2 LocalCorner(int i) const {  // 0 lower left, 1 lower right, 2 upper right, 3 upper left
        return {Min.x + (i == 1 || i == 2 ? Size.x : 0), Min.y + (i >= 2 ? Size.y : 0)};
    }
    Vec2 Corner(int i) const { return ToCanvas.Apply(LocalCorner(i)); }
    Vec2 Center() const { return ToCanvas.Apply(Min + Size * 0.5f); }
    /// Where the pivot is on the canvas.
    Vec2 PivotPoint() const { return ToCanvas.Apply({0, 0}); }

    /// Whether a canvas point lies inside the (possibly rotated) rectangle.
    bool Contains(Vec2 canvasPoint) const {
        if (!ToCanvas.Invertible() || Size.x <= 0 || Size.y <= 0) return false;
        const Vec2 p = ToCanvas.Inverse().Apply(canvasPoint);
        return p.x >= Min.x && p.x <= Min.x + Size.x && p.y >= Min.y && p.y <= Min.y + Size.y;
    }

    /// The smallest canvas box holding the rectangle, turned and scaled as it is.
    UiBox Bounds() const {
        UiBox box{Corner(0), Corner(0)};
        for (int i = 1; i < 4; ++i) {
            const Vec2 c = Corner(i);
            box.Min = {std::min(box.Min.x, c.x), std::min(box.Min.y, c.y)};
            box.Max = {std::max(box.Max.x, c.x), std::max(box.Max.y, c.y)};
        }
        return box;
    }
};

}  // namespace engine
