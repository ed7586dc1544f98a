#pragma once
// The scenery that keeps the endless course from looking the same twice: decorations drawn at
// random on every platform, lanterns that are there by chance and go out when a run ends, a tree
// line behind the course that tiles itself endlessly, and the debugging marker.

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// Decorates one platform template (`path` is its template path, "Ground/Flat", ...).
void AddScenery(engine::Entity& platform, const char* path);
/// The backdrop: a dusk sky and its sun that stay with the camera, and three hill layers
/// drifting behind, filling the view at every window shape.
void BuildBackdrop(engine::Scene& scene);
/// The tree line behind the course and the "Marker" template.
void BuildScenery(engine::Scene& scene);

}  // namespace content
