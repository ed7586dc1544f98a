#pragma once
// Small builders for interface content: a rectangle on the canvas, a label in it.
#include "engine/core/Math.h"

namespace engine {
class Entity;
class Scene;
class UiText;
}  // namespace engine

namespace content {

/// The screens' dusk palette, one for every menu built in code.
namespace palette {
inline constexpr engine::Color Title{0.95f, 0.92f, 1, 1};
inline constexpr engine::Color Text{0.86f, 0.83f, 0.96f, 1};
/// Button labels and counts: the pale green of the fireflies' light.
inline constexpr engine::Color Label{0.93f, 1, 0.75f, 1};
/// The glow of the fireflies: totals, the player's own best, filled bars.
inline constexpr engine::Color Glow{0.91f, 1, 0.48f, 1};
/// A pressed button sinks into the dusk, its rim still lit.
inline constexpr engine::Color Pressed{0.62f, 0.72f, 0.5f, 1};
}  // namespace palette

/// An active interface rectangle under `parent`, anchored at `anchor` of the parent and placed at
/// `position` (interface units) from there.
engine::Entity* UiBox(engine::Scene& scene, const char* name, engine::Entity* parent,
                      engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

/// A centred label that lets touches through to what lies under it.
engine::UiText* UiLabel(engine::Entity& box, const char* text, float size, engine::Color color);

}  // namespace content
