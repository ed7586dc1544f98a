#pragma once
// CircleCollider: a disc of Radius around Offset. Under an uneven scale the larger of the two
// scales sizes the disc.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius, Vec2 offset = {}) : radius(radius), offset(offset) {}

    float Radius() const { return radius; }
    void SetRadius(float value);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    float radius = 0.5f;
    Vec2 offset;
};

}  // namespace engine
