#pragma once
// TrailRenderer: a streak left behind by a moving entity. While emitting it drops a point where
// the entity is whenever it has moved MinVertexDistance since the last one; each point lives
// Lifetime seconds of game time (so the streak freezes while the game is paused). A point's
// width and colour go from the Start values when new to the End values when it expires.
// Points live in a fixed ring, so a long dash never allocates.
#include <array>
#include <cstddef>

#include "engine/render/RendererComponent.h"

namespace engine {

class TrailRenderer : public RendererComponent {
public:
    static constexpr std::size_t MaxPoints = 256;

    /// Seconds of game time each point stays.
    float Lifetime = 0.3f;
    float StartWidth = 1;
    float EndWidth = 0;
    engine::Color StartColor{1, 1, 1, 1};
    engine::Color EndColor{1, 1, 1, 0};
    /// Distance the entity must move before a new point is dropped.
    float MinVertexDistance = 0.1f;
    /// A jump longer than this in one frame (a dash's lunge) is filled with points along the
    /// way, aged as if it had taken part of the lifetime, so the streak tapers from its start.
    float FillSpacing = 0;  // 0: no fill
    /// Whether new points are dropped; existing ones age away either way.
    bool Emitting = true;

    /// Forgets every point (before a new dash, so it does not join the previous one).
    void Clear();
    std::size_t PointCount() const { return count; }
    /// The i-th point, oldest first.
    Vec2 PointAt(std::size_t i) const { return points[Slot(i)].Position; }
    /// How far the i-th point is through its life, 0 new to 1 expired.
    float PointAge(std::size_t i) const;

    void Draw(WorldCanvas& canvas) const override;
    WorldRect Bounds() const override;

    // lifecycle
    /// A reused (pooled) entity must not draw a streak from where it was last time.
    void OnEnable() override;
    /// After the frame's movement: age points, then drop a new one.
    void LateUpdate() override;

private:
    struct Point {
        Vec2 Position;
        double Born = 0;
    };

    std::size_t Slot(std::size_t i) const { return (first + i) % MaxPoints; }
    void Expire();
    void Add(Vec2 position);
    void AddAt(Vec2 position, double born);

    std::array<Point, MaxPoints> points{};
    std::size_t first = 0;
    std::size_t count = 0;
    // drawing scratch, filled each draw (sized once, never grows)
    mutable std::array<Vec2, MaxPoints + 1> left{};
    mutable std::array<Vec2, MaxPoints + 1> right{};
    mutable std::array<engine::Color, MaxPoints + 1> colors{};
};

}  // namespace engine
