/*
 * Assembles the playable scene in three stages: layers and templates are registered, the
 * single-instance entities are built and collected in a list, and the list is checked and then
 * woken in order. Later builders look up what earlier ones made by name or by component, so the
 * order of the calls matters. The backdrop and scenery follow once the rest is awake.
 */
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
#include "content/HudContent.h"
#include "content/Layers.h"
#include "content/NoticeContent.h"
#include "content/PoolContent.h"
#include "content/PowerupContent.h"
#include "content/LevelContent.h"
#include "content/MenuContent.h"
#include "content/MovesContent.h"
#include "content/SceneryContent.h"
#include "content/TutorialContent.h"
#include "content/UiBuilder.h"
#include "content/WorldContent.h"
#include "engine/core/Scene.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"

namespace content {

bool BuildGameScene(engine::Scene& scene, const SceneSettings& settings, std::string& error) {
    // Exactly "demo" swaps in the demo scene, and none of the setup below runs; with another
    // value, or none, the game scene is built.
    if (const char* which = std::getenv("VELMORA_SCENE"); which && std::string_view(which) == "demo")
        return BuildDemoScene(scene, error);

    SetUpLayers();
    RegisterCombatTemplates(scene);
    RegisterFireflyTemplates(scene);
    RegisterCageTemplate(scene);
    RegisterNoticeTemplates(scene);
    RegisterEnemyTemplates(scene);
    RegisterTutorialTemplates(scene);
    RegisterWorldTemplates(scene);
    RegisterMenuTemplates(scene);
    RegisterMoveTemplates(scene);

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
    // Before the main menu and the HUD: the level chooser finds this root by its name, "Level",
    // and the HUD searches the roots for its goal viewer.
    built.push_back(BuildLevel(scene));
    built.push_back(BuildBuffs(scene, *pool->GetComponent<Cacher>()));
    built.push_back(BuildPlatformConnector(scene));
    built.push_back(BuildHero(scene));
    // Before both menus with a leaderboard button: ShownWhenSignedIn finds this root by name and
    // silently skips the hookup if it is absent.
    built.push_back(BuildSocialHandler(scene));
    built.push_back(BuildLoadingScreen(scene));
    built.push_back(BuildMainMenu(scene));
    built.push_back(BuildPauseMenu(scene));
    built.push_back(BuildVictoryMenu(scene));
    built.push_back(BuildHud(scene));

    // The whole list is checked before the first entry is switched on here, so one null stops the
    // build ahead of this wake-up.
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
