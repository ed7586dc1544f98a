#pragma once
// The heads-up display in play: the hero's fireflies and air dashes, the kunai left beside the
// icon of what the hero throws, the screen-edge signals (a red flash on a hit or a fall, speed
// lines while air dashes wait), the presentation mode and its switch. The top-right corner is
// left free for the pause button.
namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// The kunai count ("KunaiCounter") in the card's column, built inactive; it hides itself
/// outside plays.
engine::Entity* BuildKunaiCounter(engine::Scene& scene);
/// The display's root, built inactive (the kunai count, the signals and the switch with it).
engine::Entity* BuildHud(engine::Scene& scene);

}  // namespace content
