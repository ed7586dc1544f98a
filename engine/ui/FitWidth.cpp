#include "engine/ui/FitWidth.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine {

const Canvas* FitWidth::CanvasAbove() const {
    // Asked every frame: the search through every component of every ancestor is made again
    // only when the element has another parent or the canvas is gone.
    const Entity& e = GetEntity();
    const Canvas* found = canvas.Get();
    if (!found || canvasFoundUnder != e.Parent()) {
        found = e.GetComponentInParent<Canvas>();
        canvas = const_cast<Canvas*>(found);
        canvasFoundUnder = e.Parent();
    }
    return found;
}

float FitWidth::Factor() const {
    const Canvas* above = CanvasAbove();
    if (!above || DesignWidth <= 0) return 1;
    return std::min(1.0f, above->Size().x / DesignWidth);
}

void FitWidth::Update() {
    // Every frame: the window can be turned or resized at any time.
    const float f = Factor();
    if (GetEntity().LocalScale().x != f) GetEntity().SetLocalScale({f, f, 1});
}

}  // namespace engine
