#pragma once
// The cage template: a lantern cage holding a firefly to free, with its light marker.
namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* CagePath = "Enemies/Cage";

/// Registers the cage. Load the sprites and register the "Firefly" template first.
void RegisterCageTemplate(engine::Scene& scene);

}  // namespace content
