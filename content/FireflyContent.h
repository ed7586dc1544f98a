#pragma once
// The firefly's template: one glowing insect with its halo, instantiated by the swarm.
namespace engine {
class Scene;
}

namespace content {

/// Registers "Firefly". Load the sprites first: the template takes "firefly/firefly" from them.
void RegisterFireflyTemplates(engine::Scene& scene);

}  // namespace content
