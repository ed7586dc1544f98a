/*
 * Hands the base collider a rectangle as one four-cornered piece, asked for again after a setter
 * reports a change.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vec2 value) {
    size = value;
    ShapeChanged();
}

void BoxCollider::SetOffset(Vec2 value) {
    offset = value;
    ShapeChanged();
}

void BoxCollider::BuildPieces(std::vector<Piece>& out) const {
    // Size (-2, 1) gives hx 1 and hy 0.5; a negative half would reverse the corner order.
    const float hx = std::abs(size.x) * 0.5f;
    const float hy = std::abs(size.y) * 0.5f;
    Piece box;
    box.Count = 4;
    box.Points = {offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy},
                  offset + Vec2{-hx, hy}};
    out.push_back(box);
}

}  // namespace engine
