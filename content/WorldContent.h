#pragma once
// The platforms of the endless course: the ordinary platform templates with their Next graph,
// hazards and guide markers, the menu and tutorial platforms, the scene's initial platform and
// the platform chain itself.

namespace engine {
class Entity;
class Scene;
}  // namespace engine

class Cacher;

namespace content {

/// Registers every platform template ("Ground/..."). Call before building the connector.
void RegisterWorldTemplates(engine::Scene& scene);
/// Lists, on the pool, as many of every platform kind and of its enemy setups as the chain can
/// hold at once, to be made at start-up.
void PreloadPlatforms(engine::Scene& scene, Cacher& pool);
/// The scene's own menu platform, built inactive, placed so the hero waits at x = 0 on its top.
engine::Entity* BuildInitialPlatform(engine::Scene& scene);
/// The platform chain, built inactive, starting from the platform BuildInitialPlatform made
/// (call that first); null when there is none.
engine::Entity* BuildPlatformConnector(engine::Scene& scene);

}  // namespace content
