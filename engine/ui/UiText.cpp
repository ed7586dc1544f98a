#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UiText::PixelSize(const UiDrawContext& context, const UiLayout& layout) const {
    return std::max(0.0f, FontSize) * std::fabs(layout.ToCanvas.ScaleY()) * context.Screen.Scale();
}

void UiText::Draw(const UiDrawContext& context, const UiLayout& layout) const {
    engine::Color c = DrawnColor();
    c.a *= context.GroupAlpha;
    if (c.a <= 0 || Text.empty()) return;
    float size = PixelSize(context, layout);
    if (size <= 0) return;
    const PixelRect box = context.Screen.ToPixelRect(layout.Bounds());
    if (BestFit) {
        const float width = context.Draw.MeasureText(Text, size).x;
        if (width > box.w && width > 0) {
            const float least =
                MinFontSize * std::fabs(layout.ToCanvas.ScaleY()) * context.Screen.Scale();
            size = std::max(std::min(least, size), size * box.w / width);
        }
    }
    context.Draw.DrawText(Text, box, size, c, Alignment);
}

}  // namespace engine
