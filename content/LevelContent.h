#pragma once
// The level progression and its goals in the game scene: the level component (numbers, goal
// table, save), the on-screen goal counter, and the stand-in that raises the level after a win
// until the victory screen exists.

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// The "Level" entity with its HUD canvas and goal viewer, built inactive. Build it before the
/// platform chain: the level then hears of a new endless run before the chain lays out the
/// course, so the platforms laid out at the start count toward the endless climb.
engine::Entity* BuildLevel(engine::Scene& scene);

}  // namespace content
