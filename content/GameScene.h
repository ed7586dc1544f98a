#pragma once
// Builds the one game scene: every single-instance component, the world and its templates.
#include <string>

namespace engine {
class Scene;
}

namespace content {

struct SceneSettings {
    /// Folder of the game's data files (sprites, animations, sounds).
    std::string AssetDir;
};

/// Fills the scene; returns false with one line in `error` when content is broken.
bool BuildGameScene(engine::Scene& scene, const SceneSettings& settings, std::string& error);

}  // namespace content
