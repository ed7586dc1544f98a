/*
 * Plane geometry on outlines, resting mostly on the sign of one cross product: positive for a left
 * turn, negative for a right turn, zero for a straight one. Triangulate refuses crossing outlines
 * with IsSimple and fixes the winding with SignedArea before it clips ears; IsConvex and
 * ConvexHull work on their own. Nothing is kept between calls.
 */
#include "engine/physics/PolygonTools.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the
// last two gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise a, b, c; points on an edge count as inside so that ears never swallow
    // a vertex that touches them.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float PolygonTools::SignedArea(std::span<const Vec2> points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

bool PolygonTools::IsConvex(std::span<const Vec2> points) {
    const std::size_t n = points.size();
    if (n < 3) return false;
    int sign = 0;
    float turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        const float cross = Cross(a, b, c);
        // Added before straight corners are skipped, so an edge that doubles back (cross 0, dot
        // negative) counts as a half turn. A square sums four quarter turns to 2 Pi; a
        // five-pointed star sums five turns of 144 degrees to 4 Pi and is refused.
        turning += PortableMath::Atan2(cross, Vec2::Dot(b - a, c - b));
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // Every turn the same way is not enough: a star turns round twice.
    return sign != 0 && std::abs(std::abs(turning) - 2 * Pi) < 0.01f;
}

bool PolygonTools::IsSimple(std::span<const Vec2> points) {
    const std::size_t n = points.size();
    auto crosses = [](Vec2 p, Vec2 q, Vec2 r, Vec2 s) {
        const float d1 = Cross(p, q, r), d2 = Cross(p, q, s);
        const float d3 = Cross(r, s, p), d4 = Cross(r, s, q);
        // Each segment's ends must lie on different sides of the other's line, or on it. The box
        // tests settle segments on one line: for (0,0)-(1,0) and (2,0)-(3,0) every d is 0, but the
        // x ranges do not meet.
        return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
               ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
               std::min(p.x, q.x) <= std::max(r.x, s.x) &&
               std::min(r.x, s.x) <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= std::max(r.y, s.y) && std::min(r.y, s.y) <= std::max(p.y, q.y);
    };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours share a corner
            if (crosses(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

int PolygonTools::ConvexHull(std::span<const Vec2> points, float weld, std::span<Vec2> out) {
    // Andrew's monotone chain. Fixtures are rebuilt whenever a pooled collider comes back, so
    // the usual handful of points stays off the heap.
    constexpr std::size_t Small = 16;
    std::array<Vec2, Small * 3> local{};
    std::vector<Vec2> heap;
    Vec2* buffer = local.data();
    if (points.size() > Small) {
        heap.resize(points.size() * 3);
        buffer = heap.data();
    }
    Vec2* sorted = buffer;
    Vec2* hull = buffer + points.size();  // room for 2n
    std::copy(points.begin(), points.end(), sorted);
    std::sort(sorted, sorted + points.size(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::size_t unique = 0;
    // Each point is compared with all those kept, not just the last one: sorting by x can put
    // points with a very different y between two that are close together.
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool near = false;
        for (std::size_t j = 0; j < unique && !near; ++j)
            near = Vec2::Distance(sorted[j], sorted[i]) < weld;
        if (!near) sorted[unique++] = sorted[i];
    }
    if (unique < 3) return 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < unique; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    // The upper chain is stacked on the lower one, and `lower` stops it from popping the lower
    // chain's points. It begins at unique - 2, because the rightmost point already ends the lower
    // chain.
    for (std::size_t i = unique - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    const std::size_t count = k - 1;  // the last point repeats the first
    // Points on one line leave just the two ends here, which is no area, so the answer is 0.
    if (count < 3) return 0;
    for (std::size_t i = 0; i < count && i < out.size(); ++i) out[i] = hull[i];
    return static_cast<int>(count);
}

bool PolygonTools::Triangulate(std::span<const Vec2> points, std::vector<Triangle>& out) {
    const std::size_t n = points.size();
    if (n < 3 || !IsSimple(points)) return false;
    std::vector<Vec2> ring(points.begin(), points.end());
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    std::vector<std::size_t> left(n);
    for (std::size_t i = 0; i < n; ++i) left[i] = i;
    // Marks where this call's triangles begin, so a failure takes back only those and keeps what
    // the caller already had in `out`.
    const std::size_t first = out.size();
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::size_t m = left.size();
            const Vec2 a = ring[left[(i + m - 1) % m]];
            const Vec2 b = ring[left[i]];
            const Vec2 c = ring[left[(i + 1) % m]];
            if (Cross(a, b, c) <= 0) continue;  // a reflex or straight corner is no ear
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                const Vec2 p = ring[left[j]];
                // The ear's own corners lie on its edges, which InTriangle counts as inside;
                // without this skip no ear would ever be empty.
                if (p == a || p == b || p == c) continue;
                empty = !InTriangle(p, a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // A corner on a straight run adds nothing: drop it and look again.
            for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
                const std::size_t m = left.size();
                if (Cross(ring[left[(i + m - 1) % m]], ring[left[i]], ring[left[(i + 1) % m]]) != 0)
                    continue;
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // Only an outline that crosses itself runs out of ears.
            out.resize(first);
            return false;
        }
    }
    const Vec2 a = ring[left[0]], b = ring[left[1]], c = ring[left[2]];
    // The last three corners may be flat and then add nothing. Three points on one line come
    // straight here, so the call returns false with `out` unchanged.
    if (Cross(a, b, c) > 0) out.push_back({a, b, c});
    return out.size() > first;
}

}  // namespace engine
