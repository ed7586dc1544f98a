#pragma once
// PolygonCollider: an outline given point by point (either winding). A convex outline of up to
// 8 points is one fixture; anything else (concave, or more points) is split into triangles.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points, Vec2 offset = {})
        : points(std::move(points)), offset(offset) {}

    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    std::vector<Vec2> points;
    Vec2 offset;
};

}  // namespace engine
