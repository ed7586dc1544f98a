#pragma once
// Small builders for interface content: a rectangle on the canvas, a label in it.
#include "engine/core/Math.h"

namespace engine {
class Entity;
class Scene;
class UiText;
}  // namespace engine

namespace content {

/// An active interface rectangle under `parent`, anchored at `anchor` of the parent and placed at
/// `position` (interface units) from there.
engine::Entity* UiBox(engine::Scene& scene, const char* name, engine::Entity* parent,
                      engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

/// A centred label that lets touches through to what lies under it.
engine::UiText* UiLabel(engine::Entity& box, const char* text, float size, engine::Color color);

}  // namespace content
