#include "content/GameScene.h"

#include <cstdlib>
#include <string_view>

#include "content/DemoScene.h"

#include "engine/core/Scene.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"

namespace content {

bool BuildGameScene(engine::Scene& scene, const SceneSettings& settings, std::string& error) {
    if (const char* which = std::getenv("VELMORA_SCENE"); which && std::string_view(which) == "demo")
        return BuildDemoScene(scene, error);
    // Single instances first, so that everything built after them can find them awake.
    engine::Entity* pool = scene.CreateEntity("Cacher", nullptr, false);
    pool->AddComponent<Cacher>();
    engine::Entity* gameplay = scene.CreateEntity("GameplayManager", nullptr, false);
    gameplay->AddComponent<GameplayManager>();

    pool->SetActive(true);
    gameplay->SetActive(true);
    return true;
}

}  // namespace content
