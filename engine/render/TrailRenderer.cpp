/*
 * Records where an entity has been in a ring of timed points and draws them as a ribbon that
 * changes width and colour with age. LateUpdate first drops expired points and then adds new ones;
 * Draw and Bounds only read the ring. The live points start at first and run for count entries,
 * oldest first, and their birth times must stay in that order because Expire stops at the first
 * point still alive.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/WorldCanvas.h"

namespace engine {

namespace {

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

// Only the indices are reset; the old points stay in the array but can no longer be reached.
void TrailRenderer::Clear() {
    first = 0;
    count = 0;
}

float TrailRenderer::PointAge(std::size_t i) const {
    // Avoids dividing by zero; with no lifetime every point counts as expired.
    if (Lifetime <= 0) return 1;
    return Clamp01(static_cast<float>((Time::NowPrecise() - points[Slot(i)].Born) / Lifetime));
}

void TrailRenderer::OnEnable() {
    Clear();
}

void TrailRenderer::LateUpdate() {
    // Runs before the Emitting test so that a trail that has stopped still fades away.
    Expire();
    if (!Emitting) return;
    const Vec2 here = GetEntity().Position().xy();
    if (count == 0) {
        Add(here);
        return;
    }
    const Vec2 last = PointAt(count - 1);
    const float distance = Vec2::Distance(here, last);
    if (distance < MinVertexDistance) return;
    if (FillSpacing > 0 && distance > FillSpacing) {
        // A jump of 5 with a spacing of 0.5 gives 10 steps and 9 points in between. The cap of 64
        // steps keeps one jump from pushing everything else out of the ring.
        const int steps = std::min(static_cast<int>(distance / FillSpacing), static_cast<int>(MaxPoints / 4));
        const double now = Time::NowPrecise();
        const double span = Lifetime * 0.6;  // the fill reads as a streak drawn over this long
        // What came before the jump is older than all of it, so the trail still ages in order.
        for (std::size_t i = 0; i < count; ++i) {
            double& born = points[Slot(i)].Born;
            born = std::min(born, now - span);
        }
        // Both ends are left out: the last point is already in the ring and the current position
        // is added below. With a lifetime of 0.3 the span is 0.18, so the point halfway is born
        // about 0.09 seconds ago.
        for (int i = 1; i < steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            AddAt(Vec2::Lerp(last, here, t), now - span * (1.0 - t));
        }
    }
    Add(here);
}

void TrailRenderer::Expire() {
    const double now = Time::NowPrecise();
    while (count > 0 && now - points[first].Born >= Lifetime) {
        first = (first + 1) % MaxPoints;
        --count;
    }
}

void TrailRenderer::Add(Vec2 position) { AddAt(position, Time::NowPrecise()); }

void TrailRenderer::AddAt(Vec2 position, double born) {
    if (count == MaxPoints) {  // full: the oldest point makes room
        first = (first + 1) % MaxPoints;
        --count;
    }
    // One past the newest point; it is free because a full ring has just given up its oldest.
    points[Slot(count)] = {position, born};
    ++count;
}

void TrailRenderer::Draw(WorldCanvas& canvas) const {
    if (count == 0) return;
    // The streak reaches up to the entity itself while it emits, not just to the last point.
    const Vec2 head = GetEntity().Position().xy();
    // A head almost on top of the last point is left out, as the piece between them would have no
    // usable direction.
    const bool withHead = Emitting && Vec2::Distance(head, PointAt(count - 1)) > 1e-4f;
    // At most MaxPoints + 1, which is the size of the scratch arrays.
    const std::size_t n = count + (withHead ? 1 : 0);
    if (n < 2) return;
    auto at = [&](std::size_t i) { return i < count ? PointAt(i) : head; };
    const engine::Color tint = FinalColor();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction comes from the neighbours on both sides, which smooths corners. An end
        // point stands in for its missing neighbour: of five points, the first uses 0 and 1, the
        // last 3 and 4.
        const Vec2 before = at(i == 0 ? 0 : i - 1), after = at(i + 1 < n ? i + 1 : i);
        const Vec2 along = (after - before).Normalized();
        const float age = i < count ? 1.0f - PointAge(i) : 1.0f;  // 1 new .. 0 expiring
        const float width = Lerp(EndWidth, StartWidth, age);
        // The direction turned a quarter to the left: moving along (1, 0), the left edge lies half
        // a width towards +y.
        const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
        left[i] = at(i) + side;
        right[i] = at(i) - side;
        colors[i] = Mix(EndColor, StartColor, age) * tint;
    }
    canvas.Ribbon({left.data(), n}, {right.data(), n}, {colors.data(), n});
}

WorldRect TrailRenderer::Bounds() const {
    if (count == 0) return {GetEntity().Position().xy(), GetEntity().Position().xy()};
    // The width runs between the two end values, so half the larger one covers every point.
    const float pad = std::max(StartWidth, EndWidth) * 0.5f;
    WorldRect box{PointAt(0), PointAt(0)};
    // The extra pass, where i equals count, adds the entity's own position, since Draw may extend
    // the ribbon to it.
    for (std::size_t i = 0; i <= count; ++i) {
        const Vec2 p = i < count ? PointAt(i) : GetEntity().Position().xy();
        box.Min = {std::min(box.Min.x, p.x), std::min(box.Min.y, p.y)};
        box.Max = {std::max(box.Max.x, p.x), std::max(box.Max.y, p.y)};
    }
    box.Min -= Vec2{pad, pad};
    box.Max += Vec2{pad, pad};
    return box;
}

}  // namespace engine
