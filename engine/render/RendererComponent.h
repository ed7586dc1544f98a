#pragma once
// RendererComponent: what every drawn thing in the world shares: a tint, its own material colour,
// a place in the drawing order and a visibility switch. The renderer system draws every active,
// enabled, visible one each frame, sorted by SortingLayer, then SortingOrder, then creation order.
//
// Color and MaterialColor multiply. MaterialColor stands for the renderer's own copy of its
// material: fading one renderer's material never fades another made from the same template.
#include <array>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/WorldRect.h"

namespace engine {

class Entity;
class WorldCanvas;

class RendererComponent : public Component {
public:
    engine::Color Color{1, 1, 1, 1};
    engine::Color MaterialColor{1, 1, 1, 1};
    int SortingLayer = 0;
    int SortingOrder = 0;
    /// Hidden renderers keep their state (a hidden trail still ages) but draw nothing.
    bool Visible = true;

    RendererComponent();
    ~RendererComponent() override;

    /// Tint and material together: the colour actually drawn.
    engine::Color FinalColor() const { return Color * MaterialColor; }
    /// Draws itself in world units.
    virtual void Draw(WorldCanvas& canvas) const = 0;
    /// The world area it covers (used to skip what the camera cannot see).
    virtual WorldRect Bounds() const = 0;

    /// Every renderer component in existence, in no particular order.
    static const std::vector<RendererComponent*>& All() { return Registry(); }
    /// Drawing order: layer, then order, then creation.
    static bool DrawsBefore(const RendererComponent* a, const RendererComponent* b);

protected:
    /// Moves points from the entity's own space into the world (scale, rotation, position).
    static void PlaceInWorld(const Entity& entity, std::array<Vec2, 4>& points);
    static WorldRect BoundsOf(std::span<const Vec2> points);

private:
    static std::vector<RendererComponent*>& Registry();
    std::size_t registryIndex = 0;
};

}  // namespace engine
