#pragma once
// The camera and the touch input: single-instance entities of the game scene.

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// The main camera with its follower and shake, built inactive with its settings in place.
engine::Entity* BuildCamera(engine::Scene& scene);
/// The gesture input, built inactive; it switches itself off until a play starts.
engine::Entity* BuildInputHandler(engine::Scene& scene);

}  // namespace content
