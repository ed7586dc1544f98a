#pragma once
// ScreenBox: a box in window pixels (x to the right, y down), as the backdrop's bookkeeping needs
// it: what a layer covers, and the part of the backdrop to draw anew.
#include <algorithm>

namespace engine {

struct ScreenBox {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    bool Empty() const { return Right <= Left || Bottom <= Top; }
    double Area() const {
        return Empty() ? 0.0
                       : static_cast<double>(Right - Left) * static_cast<double>(Bottom - Top);
    }
    /// The smallest box holding both.
    ScreenBox Joined(const ScreenBox& o) const {
        if (o.Empty()) return *this;
        if (Empty()) return o;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
                std::max(Bottom, o.Bottom)};
    }
    /// The part inside `frame`.
    ScreenBox Within(const ScreenBox& frame) const {
        return {std::clamp(Left, frame.Left, frame.Right), std::clamp(Top, frame.Top, frame.Bottom),
                std::clamp(Right, frame.Left, frame.Right),
                std::clamp(Bottom, frame.Top, frame.Bottom)};
    }
};

}  // namespace engine
