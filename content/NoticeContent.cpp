#include "content/NoticeContent.h"

#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/FitWidth.h"
#include "game/persistence/MonoCache.h"
#include "game/ui/FloatingText.h"
#include "game/ui/Info.h"
#include "game/ui/Popup.h"

namespace content {

namespace {
using engine::Color;
using engine::Vec2;

constexpr Color PromptColor{0.95f, 0.92f, 1, 1};
constexpr Color LabelColor = palette::Label;
/// The combo count glows like the fireflies.
constexpr Color ComboColor{0.91f, 1, 0.48f, 1};
constexpr Color Backdrop{0.02f, 0.01f, 0.05f, 0.5f};

// Notices over the HUD, popups over everything.
constexpr int FloatingSortingOrder = 5;
constexpr int InfoSortingOrder = 40;
constexpr int PopupSortingOrder = 60;

/// One interface unit of a floating text is this many world units: 1.6-unit letters.
constexpr float FloatingUnit = 0.025f;
constexpr Vec2 FloatingSize{320, 100};
constexpr float FloatingFontSize = 64;

constexpr Vec2 PopupBox{900, 420};
constexpr Vec2 PopupButton{320, 100};
constexpr float PopupMargin = 60;
constexpr float PopupButtonsApart = 200;
constexpr Vec2 InfoBox{1100, 150};
constexpr float InfoFromTop = 170;

engine::Entity* ScreenCanvas(engine::Entity& root, int order) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SortingOrder = order;
    root.AddComponent<engine::UiRect>()->StretchToParent();
    root.AddComponent<engine::PanelGroup>()->Alpha = 0;  // every showing fades in
    return &root;
}

engine::UiImage* Panel(engine::Entity& box, const engine::Scene& scene, const char* sprite,
                       bool blocksTouches) {
    auto* image = box.AddComponent<engine::UiImage>();
    image->Sprite = scene.LoadResource<engine::Sprite>(sprite);
    image->RaycastTarget = blocksTouches;
    return image;
}

Popup::NamedButton PopupButtonAt(engine::Scene& scene, engine::Entity* box, const char* name,
                                 float x) {
    engine::Entity* e = UiBox(scene, name, box, {0.5f, 0}, {x, 90}, PopupButton);
    auto* image = e->AddComponent<engine::UiImage>();
    image->Sprite = scene.LoadResource<engine::Sprite>("ui/button");
    auto* button = e->AddComponent<engine::Button>();
    button->TargetGraphic = image;
    engine::UiText* label =
        UiLabel(*UiBox(scene, "Label", e, {0.5f, 0.5f}, {0, 0}, PopupButton), "", 46, LabelColor);
    e->SetActive(false);  // shown only once a caller gives it an action
    return {button, label};
}

void BuildPopup(engine::Entity& root) {
    engine::Scene& scene = root.GetScene();
    ScreenCanvas(root, PopupSortingOrder);
    engine::Entity* shade = scene.CreateEntity("Backdrop", &root, true);
    shade->AddComponent<engine::UiRect>()->StretchToParent();
    // The modal part: touches on the game behind the box stop here.
    shade->AddComponent<engine::UiImage>()->Color = Backdrop;

    engine::Entity* box = UiBox(scene, "Box", &root, {0.5f, 0.5f}, {0, 0}, PopupBox);
    Panel(*box, scene, "ui/panel", true);
    // A window held upright is narrower than the box: it shrinks to fit.
    box->AddComponent<engine::FitWidth>()->DesignWidth = PopupBox.x + PopupMargin;
    engine::UiText* prompt = UiLabel(*UiBox(scene, "Prompt", box, {0.5f, 1}, {0, -130}, {820, 160}),
                                     "", 54, PromptColor);
    prompt->BestFit = true;

    auto* popup = MonoCache::AddTo<Popup>(root);
    popup->Prompt = prompt;
    popup->Negative = PopupButtonAt(scene, box, "Negative", -PopupButtonsApart);
    popup->Positive = PopupButtonAt(scene, box, "Positive", PopupButtonsApart);
}

void BuildInfo(engine::Entity& root) {
    engine::Scene& scene = root.GetScene();
    ScreenCanvas(root, InfoSortingOrder);
    // The box comes first: the pop and the pulse scale the notice's first child. It lets
    // touches through, so the lesson it explains can be played under it.
    engine::Entity* box = UiBox(scene, "Box", &root, {0.5f, 1}, {0, -InfoFromTop}, InfoBox);
    // A window held upright is narrower than the notice: what the box holds shrinks to fit,
    // while the box itself keeps its pop and pulse.
    engine::Entity* fit = UiBox(scene, "Fit", box, {0.5f, 0.5f}, {0, 0}, InfoBox);
    fit->AddComponent<engine::FitWidth>()->DesignWidth = InfoBox.x + PopupMargin;
    Panel(*fit, scene, "ui/notice", false);
    engine::UiText* prompt = UiLabel(
        *UiBox(scene, "Prompt", fit, {0.5f, 0.5f}, {0, 0}, {1020, 110}), "", 48, PromptColor);
    prompt->BestFit = true;
    MonoCache::AddTo<Info>(root)->Prompt = prompt;
}

void BuildFloatingText(engine::Entity& root) {
    engine::Scene& scene = root.GetScene();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->WorldSpace = true;
    canvas->SortingOrder = FloatingSortingOrder;
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->Size = FloatingSize;
    root.SetLocalScale({FloatingUnit, FloatingUnit, 1});
    root.AddComponent<engine::PanelGroup>()->BlocksRaycasts = false;
    engine::Entity* line = scene.CreateEntity("Text", &root, true);
    line->AddComponent<engine::UiRect>()->StretchToParent();
    engine::UiText* text = UiLabel(*line, "", FloatingFontSize, ComboColor);
    MonoCache::AddTo<FloatingText>(root)->Text = text;
}
}  // namespace

void RegisterNoticeTemplates(engine::Scene& scene) {
    scene.RegisterTemplate(Popup::TypeName, BuildPopup);
    scene.RegisterTemplate(Info::TypeName, BuildInfo);
    scene.RegisterTemplate(FloatingText::TypeName, BuildFloatingText);
}

}  // namespace content
