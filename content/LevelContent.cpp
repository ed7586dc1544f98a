#include "content/LevelContent.h"

#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/goals/GoalViewer.h"
#include "game/world/Level.h"

namespace content {

namespace {

// The goal counter sits at the top centre, clear of the hero and of the fireflies above it.
constexpr engine::Vec2 GoalBoxPosition{0, -80};
constexpr engine::Vec2 GoalBoxSize{440, 118};
constexpr float TitleSize = 26;
constexpr float ProgressSize = 50;
constexpr engine::Color TitleColor{0.78f, 0.74f, 0.95f, 0.95f};
constexpr engine::Color ProgressColor{0.85f, 1, 0.62f, 1};
// Above the world, below the menus.
constexpr int HudSortingOrder = 5;

engine::Entity* BuildGoalViewer(engine::Scene& scene, engine::Entity* parent) {
    engine::Entity* hud = scene.CreateEntity("HUD", parent, true);
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->SortingOrder = HudSortingOrder;
    hud->AddComponent<engine::UiRect>()->StretchToParent();

    engine::Entity* box = UiBox(scene, "GoalViewer", hud, {0.5f, 1}, GoalBoxPosition, GoalBoxSize);
    engine::Entity* panel = UiBox(scene, "Panel", box, {0.5f, 0.5f}, {0, 0}, GoalBoxSize);
    auto* image = panel->AddComponent<engine::UiImage>();
    image->Sprite = scene.LoadResource<engine::Sprite>("ui/goal_panel");
    image->RaycastTarget = false;
    // The progress is the viewer's first text; the title reads above it.
    UiLabel(*UiBox(scene, "Progress", box, {0.5f, 0.5f}, {0, -13}, {400, 60}), "", ProgressSize,
            ProgressColor);
    engine::UiText* title = UiLabel(*UiBox(scene, "Title", box, {0.5f, 0.5f}, {0, 32}, {400, 34}),
                                    "", TitleSize, TitleColor);
    title->BestFit = true;  // "Flying Enemies Killed, 1 Life" is the longest
    auto* viewer = box->AddComponent<goals::GoalViewer>();
    viewer->Title = title;
    return hud;
}

}  // namespace

engine::Entity* BuildLevel(engine::Scene& scene) {
    engine::Entity* e = scene.CreateEntity("Level", nullptr, false);
    // Its LevelText stays empty until the start menu, whose label it is, is built.
    e->AddComponent<Level>();
    BuildGoalViewer(scene, e);
    return e;
}

}  // namespace content
