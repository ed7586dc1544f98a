#pragma once
// The special moves' and the shadow clone's templates: the tornado's whirlwind and the dark
// double of the clone buff.
namespace engine {
class Scene;
}  // namespace engine

namespace content {

/// Registers "Tornado" and "ShadowClone". Load the sprites and animations first: the whirlwind
/// plays "tornado" over "combat/tornado_*".
void RegisterMoveTemplates(engine::Scene& scene);

}  // namespace content
