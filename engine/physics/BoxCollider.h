#pragma once
// BoxCollider: a rectangle of Size centred on Offset, in the entity's local units.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, Vec2 offset = {}) : size(size), offset(offset) {}

    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    Vec2 size{1, 1};
    Vec2 offset;
};

}  // namespace engine
