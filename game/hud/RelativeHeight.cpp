/*
 * Sizes the rectangle from the screen's height in Awake and again whenever the share is changed.
 * SizeFor works in pixels, and Apply converts the result to interface units.
 */
#include "game/hud/RelativeHeight.h"

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

engine::Vec2 RelativeHeight::SizeFor(float heightPercentage, float aspectRatio,
                                     float screenHeight) {
    // A share of 0.06 on a screen 1000 pixels high gives 60, and an aspect ratio of 5 makes it 300
    // wide.
    const float height = heightPercentage * screenHeight;
    return {height * aspectRatio, height};
}

void RelativeHeight::Awake() {
    rect = GetEntity().GetComponent<engine::UiRect>();
    Apply();
}

void RelativeHeight::SetHeightPercentage(float height) {
    HeightPercentage = height;
    Apply();
}

void RelativeHeight::Apply() {
    engine::UiRect* r = rect.Get();
    // With no rectangle found, the new share is stored but nothing is sized.
    if (!r) return;
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    const engine::Vec2 pixels = SizeFor(HeightPercentage, AspectRatio, screenHeight);
    // The rectangle is measured in interface units: the pixels divided by the canvas scale.
    const engine::UiScreen screen =
        engine::UiScreen::Of(static_cast<float>(engine::Screen::Width()), screenHeight);
    r->Size = pixels / screen.Scale();
}
