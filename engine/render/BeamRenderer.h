#pragma once
// BeamRenderer: a straight band of light (ray blasts, lines). In its own space it runs Length
// world units from the entity along the entity's +x and is Width thick, so scaling the entity's
// x by a distance makes it span that distance and scaling y to 0 thins it away. In world space it
// runs from From to To instead. The sprite, if any, is stretched over the band.
#include <array>

#include "engine/render/RendererComponent.h"

namespace engine {

class Sprite;

class BeamRenderer : public RendererComponent {
public:
    enum class Space { Local, World };

    engine::BeamRenderer::Space Placement = Space::Local;
    /// Null draws a plain band of colour.
    const engine::Sprite* Sprite = nullptr;
    /// Thickness in world units (times the entity's y scale in its own space).
    float Width = 1;
    /// Length in the entity's own space (times its x scale).
    float Length = 1;
    /// End points for Space::World.
    Vec2 From{};
    Vec2 To{};

    /// Switches to world space between two points.
    void SetPoints(Vec2 from, Vec2 to);

    void Draw(WorldCanvas& canvas) const override;
    WorldRect Bounds() const override;
    std::array<Vec2, 4> Corners() const;
};

}  // namespace engine
