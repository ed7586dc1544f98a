#pragma once
// UiText: a line of text in the game's bold face, aligned in its rectangle and centred
// vertically. Texts are drawn upright: the rectangle's rotation moves them but does not
// turn the letters.
#include <string>

#include "engine/render/Draw2D.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class UiText : public UiGraphic {
public:
    std::string Text;
    /// Letter height in interface units (scaled with the canvas and the element).
    float FontSize = 36;
    TextAlign Alignment = TextAlign::Center;
    /// Shrinks the letters so that the text fits the rectangle's width.
    bool BestFit = false;
    /// The smallest size BestFit goes down to, in interface units.
    float MinFontSize = 8;
    /// Breaks the text at spaces into lines no wider than the rectangle, stacked and centred
    /// vertically as a block (a skill's description); BestFit is then not used.
    bool Wrap = false;
    /// Line spacing of wrapped text, in letter heights.
    float LineSpacing = 1.25f;

    void Draw(const UiDrawContext& context, const UiLayout& layout) const override;
    /// The pixel size the text is drawn at in this layout (before BestFit).
    float PixelSize(const UiDrawContext& context, const UiLayout& layout) const;

private:
    void DrawWrapped(const UiDrawContext& context, const PixelRect& box, float size,
                     engine::Color color) const;
};

}  // namespace engine
