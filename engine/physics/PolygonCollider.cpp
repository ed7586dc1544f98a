/*
 * Turns an outline given point by point into convex pieces. Each setter stores its value and
 * reports the change through ShapeChanged; BuildPieces works on a copy of the points moved by the
 * offset and turned counter-clockwise. It takes the first route that fits: fans for a convex
 * outline, triangles for a concave one, fans of the hull for the rest. Fewer than three points
 * give no piece.
 */
#include "engine/physics/PolygonCollider.h"

#include <algorithm>

#include "engine/physics/PolygonTools.h"

namespace engine {

namespace {

constexpr int MaxPieceCount = 8;

/// Cuts a convex, counter-clockwise outline into fans of at most 8 points around its first.
void AddFans(std::span<const Vec2> convex, std::vector<Collider::Piece>& out) {
    const int n = static_cast<int>(convex.size());
    for (int start = 1; start < n - 1;) {
        // Ten points make two pieces: start 1 and end 7 give points 0 to 7, then start 7 and end 9
        // give 0, 7, 8, 9. Starting again at `end` lets neighbours share an edge, so no gap opens.
        const int end = std::min(start + MaxPieceCount - 2, n - 1);
        Collider::Piece piece;
        piece.Points[0] = convex[0];
        piece.Count = 1;
        for (int i = start; i <= end; ++i) piece.Points[piece.Count++] = convex[i];
        out.push_back(piece);
        start = end;
    }
}

}  // namespace

void PolygonCollider::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    ShapeChanged();
}

void PolygonCollider::SetOffset(Vec2 value) {
    offset = value;
    ShapeChanged();
}

void PolygonCollider::BuildPieces(std::vector<Piece>& out) const {
    if (points.size() < 3) return;
    std::vector<Vec2> outline(points.size());
    std::transform(points.begin(), points.end(), outline.begin(),
                   [&](Vec2 p) { return p + offset; });
    if (PolygonTools::SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    if (PolygonTools::IsConvex(outline)) {
        AddFans(outline, out);
        return;
    }
    std::vector<PolygonTools::Triangle> triangles;
    if (PolygonTools::Triangulate(outline, triangles)) {
        for (const auto& t : triangles) {
            Piece piece;
            piece.Points = {t[0], t[1], t[2]};
            piece.Count = 3;
            out.push_back(piece);
        }
        return;
    }
    // An outline that crosses itself: its hull is the nearest sound shape.
    std::vector<Vec2> hull(outline.size());
    const int n = PolygonTools::ConvexHull(outline, 1e-6f, hull);
    hull.resize(static_cast<std::size_t>(n));
    AddFans(hull, out);
}

}  // namespace engine
