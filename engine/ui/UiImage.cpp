#include "engine/ui/UiImage.h"

namespace engine {

void UiImage::Draw(const UiDrawContext& context, const UiLayout& layout) const {
    engine::Color c = DrawnColor();
    c.a *= context.GroupAlpha;
    const float fill = Clamp01(FillAmount);
    if (c.a <= 0 || fill <= 0) return;
    const engine::Sprite* sprite = Sprite ? Sprite : context.Blank;
    if (sprite) {
        const Placement p = Place(layout, context.Screen);
        context.Draw.DrawSprite(*sprite, p.Rect, p.Degrees, p.Pivot, c, false, p.FlipY, fill);
        return;
    }
    // Without a sprite to turn, a plain colour covers the box around the rectangle.
    PixelRect box = context.Screen.ToPixelRect(layout.Bounds());
    box.w *= fill;
    context.Draw.FillRect(box, c);
}

}  // namespace engine
