/*
 * Scales its entity evenly each frame so Width fits the parent canvas, never enlarging it: 506
 * units for 1600 give about 0.316.
 */
#include "game/menus/FitWidth.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

float FitWidth::ScaleFor(float width, float available) {
    // Written as negated tests so NaN also yields full size.
    if (!(width > 0) || !(available > 0)) return 1;
    return std::min(1.0f, available / width);
}

void FitWidth::Update() {
    const auto* canvas = GetEntity().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    const float scale = ScaleFor(Width, canvas->Size().x);
    if (scale == applied) return;
    applied = scale;
    GetEntity().SetLocalScale({scale, scale, 1});
}
