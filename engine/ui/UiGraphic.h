#pragma once
// UiGraphic: something drawn on a canvas (an image or a text). Graphics are what touches
// land on: the topmost graphic under a finger with RaycastTarget set takes the press, which
// then goes to the nearest button, toggle or scroll view at or above it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class UiGraphic : public Component {
public:
    engine::Color Color{1, 1, 1, 1};
    /// Whether touches land on it (and stop there) or pass through to what lies below.
    bool RaycastTarget = true;

    /// The colour it is drawn in now: its own colour, times the tint of the control that owns
    /// it, times its shown alpha.
    engine::Color DrawnColor() const;

    // set by controls, not by the scene's author
    /// Multiplied in by the button or toggle whose target graphic this is (pressed, disabled).
    void SetStateTint(engine::Color tint) { stateTint = tint; }
    engine::Color StateTint() const { return stateTint; }
    /// 0 hides it without deactivating anything (a toggle's checkmark while off).
    void SetShownAlpha(float alpha) { shownAlpha = alpha; }
    float ShownAlpha() const { return shownAlpha; }

    /// Draws the graphic into its laid-out rectangle.
    virtual void Draw(const UiDrawContext& context, const UiLayout& layout) const = 0;

    /// An upright pixel rectangle, angle and pivot that put a sprite where the layout says.
    struct Placement {
        PixelRect Rect;
        float Degrees = 0;
        Vec2 Pivot;  // 0..1 from the rect's top left
        bool FlipY = false;
    };
    static Placement Place(const UiLayout& layout, const UiScreen& screen);

private:
    engine::Color stateTint{1, 1, 1, 1};
    float shownAlpha = 1;
};

}  // namespace engine
