/*
 * Turns two points into a rectangle's position, length and angle.
 */
#include "game/skills/LineUI.h"

#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/ui/UiRect.h"

void LineUI::Set(engine::Vec2 pos, engine::Vec2 target) {
    auto* rect = GetEntity().GetComponent<engine::UiRect>();
    if (!rect) return;
    const float dx = target.x - pos.x;
    const float dy = target.y - pos.y;
    rect->SetAnchoredPosition(pos);
    rect->Size.x = std::sqrt(dx * dx + dy * dy);
    // Atan2 gives radians and the factor is 180/π, so dx 0, dy 100 becomes 90.
    rect->SetRotation(engine::PortableMath::Atan2(dy, dx) * 57.29578f);
}
