/*
 * Hands the base collider a disc as its single piece. Setters store the value before ShapeChanged,
 * because a live collider reshapes at once.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

namespace engine {

void CircleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CircleCollider::SetOffset(Vec2 value) {
    offset = value;
    ShapeChanged();
}

void CircleCollider::BuildPieces(std::vector<Piece>& out) const {
    Piece disc;
    disc.Circle = true;
    disc.Center = offset;
    disc.Radius = std::abs(radius);
    out.push_back(disc);
}

}  // namespace engine
