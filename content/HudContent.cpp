#include "content/HudContent.h"

#include <string>

#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/goals/GoalViewer.h"
#include "game/hud/Breathing.h"
#include "game/hud/Cruise.h"
#include "game/hud/EventSignal.h"
#include "game/hud/FallenMark.h"
#include "game/hud/HeroHud.h"
#include "game/hud/PipRow.h"
#include "game/ui/KunaiCounter.h"
#include "game/ui/PresentationMode.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// Above the world and the floating texts, below the notices and the menus; the edge signals
// under the counts, so a red flash never hides them.
constexpr int SignalSortingOrder = 6;
constexpr int HudSortingOrder = 10;
constexpr int CruiseSortingOrder = 12;

// The hero's card in the top-left corner, clear of the goal at the top centre and of the pause
// button at the top right, and narrow enough for a phone held upright (900 units across).
constexpr Vec2 CardCentre{131, -112};
constexpr Vec2 CardSize{226, 192};
constexpr int Pips = 8;
constexpr float LifeRowY = -52;
constexpr float LifeStart = 48;
constexpr float LifeStep = 46;
constexpr Vec2 LifeSize{50, 50};
constexpr float DashRowY = -104;
constexpr float DashStart = 46;
constexpr float DashStep = 38;
constexpr Vec2 DashSize{38, 38};
constexpr Vec2 KunaiIcon{24, 70};
constexpr Vec2 KunaiIconAt{46, -160};
constexpr float KunaiIconSlant = -35;
constexpr Vec2 KunaiCountAt{140, -160};
constexpr Vec2 KunaiCountSize{140, 56};
constexpr float KunaiFontSize = 46;

/// The fireflies glow as they do in the world; a lost one flares red.
constexpr Color FireflyLit{0.91f, 1, 0.48f, 1};
constexpr Color FireflySocket{0.75f, 0.72f, 0.95f, 0.22f};
constexpr Color FireflyLost{1, 0.18f, 0.12f, 1};
/// The dashes in the ground's teal; a spent one flickers white as it goes out.
constexpr Color DashLit{0.45f, 0.95f, 0.84f, 1};
constexpr Color DashSocket{0.75f, 0.72f, 0.95f, 0.18f};
constexpr Color DashSpent{1, 1, 1, 0.9f};
constexpr Color CountColor{0.95f, 0.92f, 1, 1};

// The fallen hero's glow: just behind its body, pulsing slowly.
constexpr int FallenGlowSortingOrder = 19;
constexpr float FallenPulse = 1.18f;
constexpr float FallenPulseSeconds = 0.7f;

constexpr Vec2 CruiseAt{96, 48};
constexpr Vec2 CruiseSize{150, 56};

engine::UiImage* Picture(engine::Entity& box, const engine::Scene& scene, const char* sprite) {
    auto* image = box.AddComponent<engine::UiImage>();
    image->Sprite = scene.LoadResource<engine::Sprite>(sprite);
    image->RaycastTarget = false;
    return image;
}

PipRow* BuildRow(engine::Scene& scene, engine::Entity* parent, const char* name, const char* sprite,
                 float y, float start, float step, Vec2 size) {
    engine::Entity* row = scene.CreateEntity(name, parent, true);
    row->AddComponent<engine::UiRect>()->StretchToParent();
    auto* pips = row->AddComponent<PipRow>();
    for (int i = 0; i < Pips; ++i) {
        engine::Entity* pip =
            UiBox(scene, "Pip", row, {0, 1}, {start + step * static_cast<float>(i), y}, size);
        pips->Pips.push_back(Picture(*pip, scene, sprite));
        pip->SetActive(false);
    }
    return pips;
}

engine::Entity* StretchedCanvas(engine::Scene& scene, const char* name, int order) {
    engine::Entity* root = scene.CreateEntity(name, nullptr, false);
    root->AddComponent<engine::Canvas>()->SortingOrder = order;
    root->AddComponent<engine::UiRect>()->StretchToParent();
    root->AddComponent<engine::PanelGroup>()->BlocksRaycasts = false;
    return root;
}

engine::Entity* BuildSignal(engine::Scene& scene) {
    engine::Entity* root = StretchedCanvas(scene, "EventSignal", SignalSortingOrder);
    auto* signal = root->AddComponent<EventSignal>();
    engine::Entity* edges = scene.CreateEntity("BlurredEdges", root, false);
    edges->AddComponent<engine::UiRect>()->StretchToParent();
    signal->BlurredEdges = Picture(*edges, scene, "ui/vignette");
    engine::Entity* lines = scene.CreateEntity("DashLines", root, false);
    lines->AddComponent<engine::UiRect>()->StretchToParent();
    auto* streaks = Picture(*lines, scene, "ui/speed_lines");
    streaks->Color = {1, 1, 1, 0.5f};
    signal->DashLines = streaks;
    return root;
}

engine::Entity* BuildCard(engine::Scene& scene, engine::Entity* hud) {
    auto* heroHud = hud->AddComponent<HeroHud>();
    engine::Entity* panel = scene.CreateEntity("Panel", hud, true);
    panel->AddComponent<engine::UiRect>()->StretchToParent();
    heroHud->Panel = panel;
    Picture(*UiBox(scene, "Card", panel, {0, 1}, CardCentre, CardSize), scene, "ui/hud_panel");
    PipRow* lives = BuildRow(scene, panel, "Fireflies", "ui/pip_firefly", LifeRowY, LifeStart,
                             LifeStep, LifeSize);
    lives->LitColor = FireflyLit;
    lives->SocketColor = FireflySocket;
    lives->LostColor = FireflyLost;
    heroHud->Lives = lives;
    PipRow* dashes =
        BuildRow(scene, panel, "Dashes", "ui/pip_dash", DashRowY, DashStart, DashStep, DashSize);
    dashes->LitColor = DashLit;
    dashes->SocketColor = DashSocket;
    dashes->LostColor = DashSpent;
    dashes->LostGrowth = 0.5f;
    heroHud->Dashes = dashes;
    return panel;
}

engine::Entity* GoalDisplay(engine::Scene& scene) {
    for (engine::Entity* root : scene.Roots())
        if (auto* viewer = root->GetComponentInChildren<goals::GoalViewer>(true))
            return viewer->GetEntity().Parent();
    return nullptr;
}

engine::Entity* BuildFallenMark(engine::Scene& scene) {
    engine::Entity* root = scene.CreateEntity("FallenMark", nullptr, false);
    auto* mark = root->AddComponent<FallenMark>();
    engine::Entity* glow = scene.CreateEntity("Glow", root, false);
    auto* sr = glow->AddComponent<engine::SpriteRenderer>();
    sr->Sprite = scene.LoadResource<engine::Sprite>("hero/fallen_glow");
    sr->SortingOrder = FallenGlowSortingOrder;
    auto* pulse = glow->AddComponent<Breathing>();
    pulse->TargetScale = FallenPulse;
    pulse->ToTargetDuration = FallenPulseSeconds;
    pulse->FromTargetDuration = FallenPulseSeconds;
    mark->Glow = glow;
    return root;
}

engine::Entity* BuildCruise(engine::Scene& scene) {
    engine::Entity* root = StretchedCanvas(scene, "CruiseSwitch", CruiseSortingOrder);
    root->GetComponent<engine::PanelGroup>()->BlocksRaycasts = true;
    engine::Entity* box = UiBox(scene, "Cruise", root, {0, 0}, CruiseAt, CruiseSize);
    auto* face = box->AddComponent<engine::UiImage>();
    face->Sprite = scene.LoadResource<engine::Sprite>("ui/button");
    face->Color = {1, 1, 1, 0.6f};
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->TargetGraphic = face;
    UiLabel(*UiBox(scene, "Label", box, {0.5f, 0.5f}, {0, 0}, CruiseSize), "Cruise", 30,
            CountColor);
    box->AddComponent<Cruise>();
    return root;
}

}  // namespace

engine::Entity* BuildKunaiCounter(engine::Scene& scene) {
    // A tree of its own in the card's column: the count hides and shows itself with the runs.
    engine::Entity* root = StretchedCanvas(scene, "KunaiCounter", HudSortingOrder + 1);
    engine::Entity* icon = UiBox(scene, "Logo", root, {0, 1}, KunaiIconAt, KunaiIcon);
    icon->SetLocalRotation(KunaiIconSlant);
    engine::UiText* count =
        UiLabel(*UiBox(scene, "Count", root, {0, 1}, KunaiCountAt, KunaiCountSize), "",
                KunaiFontSize, CountColor);
    count->Alignment = engine::TextAlign::Left;
    auto* counter = root->AddComponent<KunaiCounter>();
    // The hero's own kunai until the counter shows what it throws now.
    counter->Logo = Picture(*icon, scene, "combat/kunai");
    counter->Count = count;
    return root;
}

engine::Entity* BuildHud(engine::Scene& scene) {
    engine::Entity* hud = StretchedCanvas(scene, "HUD", HudSortingOrder);
    BuildCard(scene, hud);
    engine::Entity* kunai = BuildKunaiCounter(scene);
    engine::Entity* signal = BuildSignal(scene);
    engine::Entity* cruise = BuildCruise(scene);
    engine::Entity* fallen = BuildFallenMark(scene);
    auto* show = hud->AddComponent<PresentationMode>();
    show->DisabledObjects = {hud, kunai, signal, cruise};
    // The goal's counter, built with the level, has no place in the show either.
    if (engine::Entity* goal = GoalDisplay(scene)) show->DisabledObjects.push_back(goal);
    // Woken with the display: the scene wakes the display's root with the other single
    // instances.
    for (engine::Entity* e : {kunai, signal, cruise, fallen}) e->SetActive(true);
    return hud;
}

}  // namespace content
