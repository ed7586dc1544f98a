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

// The goal counter sits at the top centre, clear of the hero's card at the top left and the
// pause button at the top right, narrow enough for a phone held upright (900 units across).
constexpr engine::Vec2 GoalBoxPosition{0, -84};
constexpr engine::Vec2 GoalBoxSize{380, 140};
constexpr float TitleSize = 30;
constexpr float ProgressSize = 58;
constexpr engine::Color TitleColor{0.86f, 0.83f, 1, 1};
constexpr engine::Color ProgressColor{0.88f, 1, 0.6f, 1};
// The bar fills with the goal in the fireflies' glow, over a dim track.
constexpr engine::Vec2 BarAt{0, -52};
constexpr engine::Vec2 BarSize{300, 12};
constexpr engine::Color TrackColor{0.75f, 0.72f, 0.95f, 0.2f};
constexpr engine::Color BarColor{0.85f, 1, 0.5f, 0.95f};
// Above the world, below the menus.
constexpr int HudSortingOrder = 5;

engine::UiImage* BarImage(engine::Scene& scene, engine::Entity* box, const char* name,
                          engine::Color color) {
    auto* image =
        UiBox(scene, name, box, {0.5f, 0.5f}, BarAt, BarSize)->AddComponent<engine::UiImage>();
    image->Sprite = scene.LoadResource<engine::Sprite>("ui/bar");
    image->Color = color;
    image->RaycastTarget = false;
    return image;
}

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
    UiLabel(*UiBox(scene, "Progress", box, {0.5f, 0.5f}, {0, -8}, {344, 66}), "", ProgressSize,
            ProgressColor);
    engine::UiText* title = UiLabel(*UiBox(scene, "Title", box, {0.5f, 0.5f}, {0, 42}, {344, 38}),
                                    "", TitleSize, TitleColor);
    title->BestFit = true;  // "Flying Enemies Killed, 1 Life" is the longest
    BarImage(scene, box, "Track", TrackColor);
    auto* viewer = box->AddComponent<goals::GoalViewer>();
    viewer->Title = title;
    viewer->Bar = BarImage(scene, box, "Bar", BarColor);
    viewer->Bar->FillAmount = 0;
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
