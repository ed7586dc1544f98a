/*
 * Sets the font size once at start, cut to a whole number: size 5 at 250 dpi gives 12.5, so 12.
 */
#include "game/hud/RelativeFontSize.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/ui/UiText.h"

float RelativeFontSize::SizeFor(float fontSize, float dpi) {
    return std::trunc(dpi / 100 * fontSize);
}

void RelativeFontSize::Start() {
    if (!Text) return;
    Text->BestFit = false;
    Text->FontSize = SizeFor(FontSize, engine::Screen::Dpi());
}
