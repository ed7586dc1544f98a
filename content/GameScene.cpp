#include "content/GameScene.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "content/CageContent.h"
#include "content/CameraContent.h"
#include "content/CombatContent.h"
#include "content/DemoScene.h"
#include "content/EnemyContent.h"
#include "content/FireflyContent.h"
#include "content/HeroContent.h"
#include "content/Layers.h"
#include "content/NoticeContent.h"
#include "content/PoolContent.h"
#include "content/PowerupContent.h"
#include "content/LevelContent.h"
#include "content/SceneryContent.h"
#include "content/UiBuilder.h"
#include "content/WorldContent.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"
#include "game/ui/PlayPrompt.h"

namespace content {

namespace {

/// The stand-in start screen: the title and a Play button while the hero waits.
engine::Entity* BuildPlayPrompt(engine::Scene& scene) {
    engine::Entity* canvas = scene.CreateEntity("Start Screen", nullptr, false);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiRect>()->StretchToParent();
    engine::Entity* panel = scene.CreateEntity("Panel", canvas, true);
    panel->AddComponent<engine::UiRect>()->StretchToParent();

    UiLabel(*UiBox(scene, "Title", panel, {0.5f, 1}, {0, -120}, {900, 130}), "Velmora", 104,
          {0.95f, 0.92f, 1, 1});
    UiLabel(*UiBox(scene, "Hint", panel, {0.5f, 1}, {0, -215}, {1200, 60}),
          "Hold to dash. Dash again in the air: each firefly is one more dash.", 30,
          {0.8f, 0.78f, 0.95f, 0.9f});

    engine::Entity* button = UiBox(scene, "Play", panel, {0.5f, 0}, {0, 150}, {360, 110});
    auto* image = button->AddComponent<engine::UiImage>();
    image->Sprite = scene.LoadResource<engine::Sprite>("ui/button");
    auto* press = button->AddComponent<engine::Button>();
    press->TargetGraphic = image;
    UiLabel(*UiBox(scene, "Label", button, {0.5f, 0.5f}, {0, 0}, {360, 110}), "Play", 52,
          {0.93f, 1, 0.75f, 1});

    auto* prompt = canvas->AddComponent<PlayPrompt>();
    prompt->Panel = panel;
    prompt->PlayButton = press;
    return canvas;
}

}  // namespace

bool BuildGameScene(engine::Scene& scene, const SceneSettings& settings, std::string& error) {
    if (const char* which = std::getenv("VELMORA_SCENE"); which && std::string_view(which) == "demo")
        return BuildDemoScene(scene, error);

    SetUpLayers();
    RegisterCombatTemplates(scene);
    RegisterFireflyTemplates(scene);
    RegisterCageTemplate(scene);
    RegisterNoticeTemplates(scene);
    RegisterEnemyTemplates(scene);
    RegisterWorldTemplates(scene);

    // Everything is built switched off and woken together, single instances first, so each
    // component's settings are in place and every single instance exists before any Start.
    std::vector<engine::Entity*> built;
    engine::Entity* pool = scene.CreateEntity("Cacher", nullptr, false);
    PreloadCourse(scene, *pool->AddComponent<Cacher>());
    built.push_back(pool);
    engine::Entity* gameplay = scene.CreateEntity("GameplayManager", nullptr, false);
    gameplay->AddComponent<GameplayManager>();
    built.push_back(gameplay);
    built.push_back(BuildSkills(scene));
    built.push_back(BuildSoundPlayers(scene));
    built.push_back(BuildHitPauseAndCombo(scene));
    built.push_back(BuildInputHandler(scene));
    built.push_back(BuildCamera(scene));
    built.push_back(BuildInitialPlatform(scene));
    built.push_back(BuildLevel(scene));
    built.push_back(BuildBuffs(scene, *pool->GetComponent<Cacher>()));
    built.push_back(BuildPlatformConnector(scene));
    built.push_back(BuildHero(scene));
    built.push_back(BuildPlayPrompt(scene));
    built.push_back(BuildKunaiCounter(scene));

    for (engine::Entity* e : built) {
        if (!e) {
            error = "the game scene is missing one of its parts";
            return false;
        }
    }
    for (engine::Entity* e : built) e->SetActive(true);
    BuildBackdrop(scene);
    BuildScenery(scene);
    (void)settings;
    return true;
}

}  // namespace content
