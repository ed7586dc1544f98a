#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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
    if (Wrap) {
        DrawWrapped(context, box, size, c);
        return;
    }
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

namespace {

/// The end of the line that starts at `from`: as many whole words as fit `width` (at least one,
/// so a word wider than the box still shows), and where the next line starts.
std::size_t LineEnd(Draw2D& draw, std::string_view text, std::size_t from, float width,
                    float size, std::size_t& next) {
    std::size_t end = from;
    std::size_t scan = from;
    while (scan < text.size()) {
        std::size_t wordEnd = text.find(' ', scan);
        if (wordEnd == std::string_view::npos) wordEnd = text.size();
        if (end > from && draw.MeasureText(text.substr(from, wordEnd - from), size).x > width)
            break;
        end = wordEnd;
        scan = wordEnd + 1;
    }
    next = std::min(scan, text.size());
    return end;
}

}  // namespace

void UiText::DrawWrapped(const UiDrawContext& context, const PixelRect& box, float size,
                         engine::Color color) const {
    // Two passes over the words: one counts the lines to centre the block, one draws them.
    const std::string_view text = Text;
    int lines = 0;
    for (std::size_t from = 0, next = 0; from < text.size(); from = next, ++lines)
        LineEnd(context.Draw, text, from, box.w, size, next);
    const float step = size * LineSpacing;
    PixelRect line = box;
    line.h = step;
    line.y = box.y + (box.h - step * static_cast<float>(lines)) * 0.5f;
    for (std::size_t from = 0, next = 0; from < text.size(); from = next, line.y += step) {
        const std::size_t end = LineEnd(context.Draw, text, from, box.w, size, next);
        context.Draw.DrawText(text.substr(from, end - from), line, size, color, Alignment);
    }
}

}  // namespace engine
