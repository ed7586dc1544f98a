#include "engine/ui/FitWidth.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine {

float FitWidth::Factor() const {
    const Canvas* canvas = GetEntity().GetComponentInParent<Canvas>();
    if (!canvas || DesignWidth <= 0) return 1;
    return std::min(1.0f, canvas->Size().x / DesignWidth);
}

void FitWidth::Update() {
    // Every frame: the window can be turned or resized at any time.
    const float f = Factor();
    if (GetEntity().LocalScale().x != f) GetEntity().SetLocalScale({f, f, 1});
}

}  // namespace engine
