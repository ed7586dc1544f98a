#pragma once
// The hero: body, sprite, animations, ground sensor, trail, energy orb and the swarm.
namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// The hero, built inactive at the start position.
engine::Entity* BuildHero(engine::Scene& scene);

}  // namespace content
