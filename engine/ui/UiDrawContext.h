#pragma once
// UiDrawContext: what a graphic needs to draw itself: the surface, how canvas units map to
// its pixels, the alpha of the panel groups above it and the plain-colour sprite, if any.
#include "engine/render/Draw2D.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class Sprite;

struct UiDrawContext {
    Draw2D& Draw;
    UiScreen Screen;
    /// Product of the panel-group alphas above the graphic.
    float GroupAlpha = 1;
    /// A white sprite that lets plain-colour images turn and fill like sprites; without it
    /// plain colours are filled as upright boxes.
    const Sprite* Blank = nullptr;
};

}  // namespace engine
