#pragma once
// PolygonTools: the geometry that turns an authored outline into shapes Box2D accepts
// (convex, counter-clockwise, 3 to 8 distinct points, a real area).
#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PolygonTools {
public:
    using Triangle = std::array<Vec2, 3>;

    /// Positive for a counter-clockwise outline.
    static float SignedArea(std::span<const Vec2> points);
    /// Convex and without turns the other way (straight runs allowed), in either winding.
    static bool IsConvex(std::span<const Vec2> points);
    /// No edge crosses or touches another that is not its neighbour.
    static bool IsSimple(std::span<const Vec2> points);
    /// The convex hull, counter-clockwise, with points closer than `weld` merged and straight
    /// runs dropped. Writes at most out.size() points; returns how many the hull has.
    static int ConvexHull(std::span<const Vec2> points, float weld, std::span<Vec2> out);
    /// Splits a simple outline (either winding) into counter-clockwise triangles by ear
    /// clipping. False when the outline crosses itself or has fewer than 3 points.
    static bool Triangulate(std::span<const Vec2> points, std::vector<Triangle>& out);
};

}  // namespace engine
