/*
 * Builds the settings panel as a tree of UI entities and hands its controls to one SettingsPanel
 * component. The small helpers make stretched entities, images, texts and buttons; Switch and
 * VolumeRow assemble whole rows from them, and BuildSettingsPanel stacks those rows in a centred
 * box. No click handler is attached here: the component reaches each control through the pointers
 * stored in its fields, so a control left out of that wiring is only a picture. Creation order
 * matters too, as later siblings draw over earlier ones.
 */
#include "content/SettingsContent.h"

#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FitWidth.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/settings/SettingsPanel.h"

namespace content {

namespace {
using engine::Color;
using engine::Vec2;

constexpr Color TitleColor = palette::Title;
constexpr Color TextColor = palette::Text;
constexpr Color HintColor{0.7f, 0.66f, 0.82f, 1};
constexpr Color LabelColor = palette::Label;
constexpr Color GlowColor = palette::Glow;
constexpr Color TrackColor{0.3f, 0.24f, 0.4f, 1};
constexpr Color DeepShade{0.02f, 0.01f, 0.05f, 0.9f};
/// A faint band behind each switch: the whole row is its touch area.
constexpr Color RowColor{1, 1, 1, 0.05f};
constexpr Color PressedTint = palette::Pressed;

/// What the panel needs across; a narrower window shrinks it to fit.
constexpr float PanelWidth = 1000;
constexpr Vec2 BoxSize{900, 780};
constexpr Vec2 RowSize{800, 96};
/// Row centres, down from the top of the box.
constexpr float FirstRowY = -175;
// Twelve units more than a row is high, which is the gap between two touch areas. Raising
// RowSize.y past this makes neighbouring rows overlap.
constexpr float RowPitch = 108;
constexpr Vec2 StepButton{80, 80};
constexpr Vec2 CloseButton{250, 96};
constexpr float LabelFont = 40;

// An entity that fills its parent and follows its size, unlike UiBox, which is given a fixed one.
engine::Entity* Stretched(engine::Scene& scene, const char* name, engine::Entity* parent) {
    engine::Entity* e = scene.CreateEntity(name, parent, true);
    e->AddComponent<engine::UiRect>()->StretchToParent();
    return e;
}

// A null `sprite` leaves the image without a picture, so it shows as a plain area in the colour
// the caller sets. `blocksTouches` decides whether the image catches a touch or lets it through to
// what lies behind.
engine::UiImage* Image(engine::Entity& e, const engine::Scene& scene, const char* sprite,
                       bool blocksTouches) {
    auto* image = e.AddComponent<engine::UiImage>();
    if (sprite) image->Sprite = scene.LoadResource<engine::Sprite>(sprite);
    image->RaycastTarget = blocksTouches;
    return image;
}

engine::UiText* Text(engine::Scene& scene, const char* name, engine::Entity* parent, Vec2 at,
                     Vec2 size, const char* text, float fontSize, Color color,
                     engine::TextAlign align = engine::TextAlign::Center) {
    engine::UiText* t =
        UiLabel(*UiBox(scene, name, parent, {0.5f, 0.5f}, at, size), text, fontSize, color);
    t->Alignment = align;
    return t;
}

// The button's own image has to take touches, or nothing would press it. The label's box is as
// large as the button and its text is fitted to it, so a longer caption shrinks instead of
// spilling over.
engine::Button* PanelButton(engine::Scene& scene, const char* name, engine::Entity* parent,
                            Vec2 anchor, Vec2 at, Vec2 size, const char* sprite, const char* label,
                            float fontSize) {
    engine::Entity* e = UiBox(scene, name, parent, anchor, at, size);
    auto* button = e->AddComponent<engine::Button>();
    button->TargetGraphic = Image(*e, scene, sprite, true);
    button->PressedColor = PressedTint;
    UiLabel(*UiBox(scene, "Label", e, {0.5f, 0.5f}, {0, 0}, size), label, fontSize, LabelColor)
        ->BestFit = true;
    return button;
}

// Offset of a row's centre from the top middle of the box, rows counting from 0: row 0 is at -175
// and row 4 at -175 - 4 * 108 = -607. It only fits boxes anchored at {0.5, 1}.
Vec2 RowAt(int row) {
    return {0, FirstRowY - RowPitch * static_cast<float>(row)};
}

/// A switch across the whole row: its label (and a hint under it) on the left, its box on the
/// right. Named `name`, labelled `label`.
engine::Toggle* Switch(engine::Scene& scene, engine::Entity* box, const char* name, int row,
                       const char* label, const char* hint) {
    // The row's band is the one image here that takes touches; the box and the tick let them
    // through, so a press anywhere on the row reaches the toggle on this entity.
    engine::Entity* e = UiBox(scene, name, box, {0.5f, 1}, RowAt(row), RowSize);
    Image(*e, scene, nullptr, true)->Color = RowColor;
    auto* toggle = e->AddComponent<engine::Toggle>();
    toggle->PressedColor = PressedTint;
    // The label comes first: a click by label finds it as the switch's first text.
    const float labelY = hint ? 14 : 0;
    Text(scene, "Label", e, {-80, labelY}, {600, 56}, label, LabelFont, TextColor,
         engine::TextAlign::Left);
    if (hint)
        Text(scene, "Hint", e, {-80, -26}, {600, 36}, hint, 26, HintColor, engine::TextAlign::Left);
    // The press tint goes to this small box, not to the band. Its left edge is at 340 - 36 = 304,
    // clear of the label, which ends at -80 + 300 = 220.
    engine::Entity* check = UiBox(scene, "Box", e, {0.5f, 0.5f}, {340, 0}, {72, 72});
    toggle->TargetGraphic = Image(*check, scene, "ui/check_box", false);
    engine::Entity* mark = UiBox(scene, "Check", check, {0.5f, 0.5f}, {0, 0}, {72, 72});
    toggle->Checkmark = Image(*mark, scene, "ui/check", false);
    return toggle;
}

/// A volume: its label, -, a bar filled to the volume, +, and the value in percent.
SettingsPanel::Volume VolumeRow(engine::Scene& scene, engine::Entity* box, const char* name,
                                int row, const char* label, const char* down, const char* up) {
    // The parts fill the 800 wide row from left to right: label -400 to -100, minus -100 to -20,
    // track -5 to 185, plus 200 to 280, value 290 to 400. Widening one means moving its
    // neighbours.
    engine::Entity* e = UiBox(scene, name, box, {0.5f, 1}, RowAt(row), RowSize);
    Text(scene, "Label", e, {-250, 0}, {300, 56}, label, LabelFont, TextColor,
         engine::TextAlign::Left);
    SettingsPanel::Volume volume;
    volume.Down =
        PanelButton(scene, down, e, {0.5f, 0.5f}, {-60, 0}, StepButton, "ui/round_button", "-", 44);
    engine::Entity* track = UiBox(scene, "Track", e, {0.5f, 0.5f}, {90, 0}, {190, 22});
    Image(*track, scene, "ui/bar", false)->Color = TrackColor;
    // Stretched over the track, so the bar starts full, in step with the "100%" written below,
    // until the panel sets both.
    engine::Entity* fill = Stretched(scene, "Fill", track);
    engine::UiImage* bar = Image(*fill, scene, "ui/bar", false);
    bar->Color = GlowColor;
    volume.Bar = bar;
    volume.Up =
        PanelButton(scene, up, e, {0.5f, 0.5f}, {240, 0}, StepButton, "ui/round_button", "+", 44);
    volume.Value = Text(scene, "Value", e, {345, 0}, {110, 56}, "100%", 34, GlowColor,
                        engine::TextAlign::Right);
    return volume;
}

}  // namespace

SettingsPanel* BuildSettingsPanel(engine::Scene& scene, engine::Entity* canvas) {
    engine::Entity* root = Stretched(scene, "SettingsPanel", canvas);
    auto* group = root->AddComponent<engine::PanelGroup>();
    // The panel is built active but invisible and deaf to input, so building it does not open it.
    group->Alpha = 0;
    group->Interactable = false;
    auto* panel = root->AddComponent<SettingsPanel>();
    panel->PanelGroup = group;

    engine::Entity* content = Stretched(scene, "Content", root);
    panel->Content = content;
    // Modal: the start menu behind it takes no touches while it is up.
    Image(*Stretched(scene, "Backdrop", content), scene, nullptr, true)->Color = DeepShade;
    // The frame shrinks, not the backdrop beside it, so the shade still covers the whole window
    // when the box is scaled down. The box is 900 wide, which leaves 50 units of the design width
    // free on each side.
    engine::Entity* frame = Stretched(scene, "Frame", content);
    frame->AddComponent<engine::FitWidth>()->DesignWidth = PanelWidth;
    engine::Entity* box = UiBox(scene, "Box", frame, {0.5f, 0.5f}, {0, 0}, BoxSize);
    // Drawn at its own shape: the panel's rim stays crisp.
    Image(*box, scene, "ui/settings_panel", true);
    UiLabel(*UiBox(scene, "Title", box, {0.5f, 1}, {0, -70}, {800, 80}), "Settings", 60,
            TitleColor);

    // The numbers 0 to 4 are the row slots, each used once. A sixth row would run into the close
    // button, which hangs from the box's bottom edge, unless BoxSize grows with it.
    panel->ClickDash = Switch(scene, box, "ClickDash", 0, "Hold to dash",
                              "Off: the mouse plays by clicks and flicks");
    panel->Music = VolumeRow(scene, box, "MusicVolume", 1, "Music", "MusicDown", "MusicUp");
    panel->Sound = VolumeRow(scene, box, "SoundVolume", 2, "Sound", "SoundDown", "SoundUp");
    panel->ReduceShake = Switch(scene, box, "ReduceShake", 3, "Reduce screen shake", nullptr);
    panel->Fullscreen = Switch(scene, box, "Fullscreen", 4, "Fullscreen", nullptr);
    panel->Close =
        PanelButton(scene, "Close", box, {0.5f, 0}, {0, 80}, CloseButton, "ui/button", "Close", 44);
    return panel;
}

}  // namespace content
