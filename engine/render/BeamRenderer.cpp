/*
 * Turns a band into four corners, from its end points in world space or from the entity's own
 * axes. Drawing and bounds both take these corners, so they agree on where the band lies.
 */
#include "engine/render/BeamRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/WorldCanvas.h"

namespace engine {

void BeamRenderer::SetPoints(Vec2 from, Vec2 to) {
    Placement = Space::World;
    From = from;
    To = to;
}

std::array<Vec2, 4> BeamRenderer::Corners() const {
    if (Placement == Space::World) {
        const Vec2 along = To - From;
        // Half the width, at right angles to the band: from (0, 0) to (4, 0) with Width 2, side is
        // (0, 1) and the corners are (0, -1), (4, -1), (4, 1), (0, 1).
        const Vec2 side = Vec2{-along.y, along.x}.Normalized() * (Width * 0.5f);
        return {From - side, To - side, To + side, From + side};
    }
    const float half = Width * 0.5f;
    std::array<Vec2, 4> corners{Vec2{0, -half}, Vec2{Length, -half}, Vec2{Length, half},
                                Vec2{0, half}};
    PlaceInWorld(GetEntity(), corners);
    return corners;
}

void BeamRenderer::Draw(WorldCanvas& canvas) const {
    canvas.Quad(Sprite, Corners(), FinalColor());
}

WorldRect BeamRenderer::Bounds() const {
    const std::array<Vec2, 4> corners = Corners();
    return BoundsOf(corners);
}

}  // namespace engine
