#include "content/TutorialContent.h"

#include "content/EnemyContent.h"
#include "content/Layers.h"
#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/tutorial/Pointer.h"
#include "game/tutorial/PointerUI.h"
#include "game/tutorial/TutorialGuide.h"
#include "game/tutorial/TutorialManager.h"

namespace content {

namespace {

using engine::Vec2;
using namespace tutorial_layout;

constexpr const char* BlockingMaskPath = "BlockingMask";
constexpr const char* MarkerSprite = "tutorial/target";
constexpr const char* ArrowSprite = "tutorial/arrow";

// Markers glow over the enemies and the hero; arrows over the markers.
constexpr int MarkerSortingOrder = 30;
constexpr int ArrowSortingOrder = 32;
/// The skill lesson's blocker: over the menus, under the popups.
constexpr int BlockingMaskSortingOrder = 58;
constexpr Vec2 ArrowUiSize{110, 64};
constexpr float ArrowUiOffset = 85;
constexpr float ArrowUiBounce = 50;

/// A guide point: tall and thin, so the running hero cannot miss it.
constexpr Vec2 GuideSize{2, 8};
/// Markers sit on an enemy's body, this far above where it stands.
constexpr float BodyHeight = 1.4f;

// the dashing lesson: up and ahead, then high over the flyer, then straight down through it
// (it bobs up and down by a body's height: a dash across it could pass over its head)
constexpr Vec2 FirstDash{38, 8};
constexpr Vec2 AirDash{DashedEnemyX, 14};
constexpr Vec2 ThroughTheFlyer{DashedEnemyX, 3.4f};
// the escape: high over the shield enemy, out of its reach
constexpr Vec2 Escape{ShieldEnemyX + 8, 10};

engine::Entity* Marker(engine::Entity& parent, const char* name, Vec2 at) {
    engine::Scene& scene = parent.GetScene();
    engine::Entity* marker = scene.CreateEntity(name, &parent, true);
    marker->SetLocalPosition({at.x, at.y, 0});
    auto* art = marker->AddComponent<engine::SpriteRenderer>();
    art->Sprite = scene.LoadResource<engine::Sprite>(MarkerSprite);
    if (!art->Sprite) engine::Log::Error("tutorial: no sprite \"", MarkerSprite, "\"");
    art->SortingOrder = MarkerSortingOrder;
    return marker;
}

void Guide(engine::Entity& parent, TutorialManager& manager, int index, float x) {
    engine::Entity* guide = parent.GetScene().CreateEntity("Lesson Guide", &parent, true);
    // Not tagged "Guide": the hero must not take it for one that leads it somewhere.
    guide->SetTag("TutorialGuide");
    guide->SetLayer(Layer::Sensor);
    guide->SetLocalPosition({x, 0, 0});
    guide->AddComponent<engine::BoxCollider>(GuideSize, Vec2{0, GuideSize.y / 2})
        ->SetIsTrigger(true);
    auto* point = guide->AddComponent<TutorialGuide>();
    point->Manager = &manager;
    point->Index = index;
}

void Crew(engine::Scene& scene, TutorialManager& manager, const char* kind, Vec2 at) {
    engine::Template* tpl = scene.FindTemplate(kind);
    if (!tpl) engine::Log::Error("tutorial: no enemy template ", kind);
    manager.Enemies.push_back({tpl, at});
}

void BuildPointer(engine::Entity& root) {
    auto* art = root.AddComponent<engine::SpriteRenderer>();
    art->Sprite = root.GetScene().LoadResource<engine::Sprite>(ArrowSprite);
    art->SortingOrder = ArrowSortingOrder;
    root.AddComponent<Pointer>();
}

void BuildPointerUI(engine::Entity& root) {
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->Size = ArrowUiSize;
    rect->Pivot = {1, 0.5f};  // the tip
    auto* image = root.AddComponent<engine::UiImage>();
    image->Sprite = root.GetScene().LoadResource<engine::Sprite>(ArrowSprite);
    image->RaycastTarget = false;  // the button it shows takes the tap
    // Close to what it shows: the buttons of the 900-unit canvas are under a hundred units tall.
    auto* arrow = root.AddComponent<PointerUI>();
    arrow->Offset = ArrowUiOffset;
    arrow->Distance = ArrowUiBounce;
}

void BuildBlockingMask(engine::Entity& root) {
    root.AddComponent<engine::Canvas>()->SortingOrder = BlockingMaskSortingOrder;
    root.AddComponent<engine::UiRect>()->StretchToParent();
    // Clear, but it takes every touch: the lesson presses the buttons itself.
    root.AddComponent<engine::UiImage>()->Color = {0, 0, 0, 0};
}

}  // namespace

void RegisterTutorialTemplates(engine::Scene& scene) {
    scene.RegisterTemplate(Pointer::TypeName, BuildPointer);
    scene.RegisterTemplate(PointerUI::TypeName, BuildPointerUI);
    scene.RegisterTemplate(BlockingMaskPath, BuildBlockingMask);
}

void AddTutorialLessons(engine::Entity& platform) {
    engine::Scene& scene = platform.GetScene();
    engine::Entity* lessons = scene.CreateEntity("TutorialManager", &platform, true);
    auto* manager = lessons->AddComponent<TutorialManager>();

    int index = 0;
    for (float x : GuideXs) Guide(*lessons, *manager, index++, x);

    const Vec2 shot{ShotEnemyX, 0};
    const Vec2 flyer{DashedEnemyX, DashedEnemyY};
    const Vec2 shield{ShieldEnemyX, 0};
    const Vec2 last{FinishedEnemyX, 0};
    Crew(scene, *manager, GroundFighter, shot);
    Crew(scene, *manager, FlyingFighter, flyer);
    Crew(scene, *manager, GroundFighterShield, shield);
    Crew(scene, *manager, GroundFighter, last);

    manager->FirstKunaiTarget = Marker(*lessons, "FirstKunaiTarget", shot + Vec2{0, BodyHeight});
    manager->DashTargets = {
        Marker(*lessons, "DashTarget 0", FirstDash), Marker(*lessons, "DashTarget 1", AirDash),
        Marker(*lessons, "DashTarget 2", ThroughTheFlyer)};
    manager->BadDash = Marker(*lessons, "BadDash", shield + Vec2{0, BodyHeight});
    manager->RecoveryDash = Marker(*lessons, "RecoveryDash", Escape);
    manager->TapFinisher = Marker(*lessons, "TapFinisher", last + Vec2{0, BodyHeight});
    manager->BlockingMask = scene.FindTemplate(BlockingMaskPath);
}

}  // namespace content
