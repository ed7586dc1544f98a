// The small widgets of the heads-up display and the menus: a label with its picture, a pulse
// that returns to its own size, a steady turn on either clock, sizes that follow the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/hud/Breathing.h"
#include "game/hud/LabelController.h"
#include "game/hud/RelativeFontSize.h"
#include "game/hud/RelativeHeight.h"
#include "game/hud/Rotator.h"

namespace {

// Builds each widget on bare entities, steps the scene a sixtieth of a second at a time and
// compares the result with sizes and angles worked out by hand. Widgets that take their
// surroundings or starting size on waking are set up while inactive and switched on last.
// Tolerances on moving values allow for about a frame of difference, while sizes taken from the
// screen are checked almost exactly.
constexpr double Frame = 1.0 / 60;

class HudWidgetsTest : public ::testing::Test {
protected:
    // Time scale and screen size are global, so both are put back for the tests that follow, even
    // after a failed one.
    ~HudWidgetsTest() override {
        engine::Time::SetScale(1);
        engine::Screen::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(Frame);
    }
    engine::Scene scene;
};

TEST_F(HudWidgetsTest, ALabelFindsItsTextAndPictureBelowItAndSetsBothInAChain) {
    engine::Entity* root = scene.CreateEntity("label", nullptr, false);
    engine::Entity* icon = scene.CreateEntity("icon", root, false);  // hidden until there is one
    auto* image = icon->AddComponent<engine::UiImage>();
    auto* text = scene.CreateEntity("words", root, true)->AddComponent<engine::UiText>();
    auto* label = root->AddComponent<LabelController>();
    root->SetActive(true);
    const engine::Sprite* none = nullptr;
    // SetText and SetLogo return the label itself, so they chain in either order. The picture is
    // found although its entity is inactive, and a null sprite is accepted.
    label->SetText("5").SetLogo(none);
    EXPECT_EQ(label->Label(), text);
    EXPECT_EQ(label->Logo(), image);
    EXPECT_EQ(text->Text, "5");

    // A label without a picture still takes its words.
    engine::Entity* bare = scene.CreateEntity("bare", nullptr, false);
    auto* only = bare->AddComponent<engine::UiText>();
    auto* plain = bare->AddComponent<LabelController>();
    bare->SetActive(true);
    // With no image to set, SetLogo must do nothing and still let the chain reach the text. Here
    // the text sits on the label's own entity, not below it.
    plain->SetLogo(none).SetText("Ready");
    EXPECT_EQ(only->Text, "Ready");
}

TEST_F(HudWidgetsTest, BreathingPulsesBetweenTheTargetAndItsOwnSizeAndStopsWhenSwitchedOff) {
    engine::Entity* e = scene.CreateEntity("pulse", nullptr, false);
    // Set before the switching on, so that 2 is the size the pulse takes as its own and returns
    // to.
    e->SetLocalScale({2, 2, 2});
    auto* b = e->AddComponent<Breathing>();
    // The target is a size, not a factor: the scale goes from 2 down to 1.1, not up to 2.2.
    b->TargetScale = 1.1f;
    b->ToTargetDuration = 0.5f;
    b->FromTargetDuration = 0.5f;
    e->SetActive(true);
    // Each way takes 0.5 s, or 30 frames, and one more gets the pulse started: target at 31, own
    // size at 61, target again at 91.
    Frames(31);
    EXPECT_NEAR(e->LocalScale().x, 1.1f, 0.05f);
    EXPECT_NEAR(e->LocalScale().z, 1.1f, 0.05f);
    Frames(30);
    EXPECT_NEAR(e->LocalScale().x, 2.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(e->LocalScale().y, 1.1f, 0.05f) << "and again, without end";
    e->SetActive(false);
    const engine::Vec3 held = e->LocalScale();
    Frames(20);
    EXPECT_EQ(e->LocalScale().x, held.x);
    // Its own size is still the 2 from the start, not the size at which it was switched off.
    EXPECT_EQ(b->StartingScale().x, 2.0f);
}

TEST_F(HudWidgetsTest, ARotatorTurnsOnGameTimeOrOnRealTimeThroughAPause) {
    engine::Entity* game = scene.CreateEntity("game", nullptr, true);
    game->AddComponent<Rotator>()->AnglesPerSecond = 90;
    engine::Entity* real = scene.CreateEntity("real", nullptr, true);
    auto* r = real->AddComponent<Rotator>();
    r->AnglesPerSecond = 90;
    r->Realtime = true;
    Frames(60);
    // One second at 90 degrees a second; a single frame is 1.5 degrees, so the tolerance of 2
    // forgives one frame.
    EXPECT_NEAR(game->LocalRotation(), 90, 2);
    EXPECT_NEAR(real->LocalRotation(), 90, 2);
    engine::Time::SetScale(0);
    Frames(60);
    EXPECT_NEAR(game->LocalRotation(), 90, 2) << "stopped with the game";
    // Two seconds of real time have passed, one of them with the game stopped.
    EXPECT_NEAR(real->LocalRotation(), 180, 3);
}

TEST_F(HudWidgetsTest, ARotatorInStepsStandsBetweenThemAndLosesNoTurn) {
    engine::Entity* e = scene.CreateEntity("rays", nullptr, true);
    auto* r = e->AddComponent<Rotator>();
    r->AnglesPerSecond = 3;
    // At 3 degrees a second a frame is worth 0.05 degrees, half a step. The rotator must carry
    // that remainder over; if it dropped it, no frame would reach 0.1 and the entity would stand
    // still.
    r->StepDegrees = 0.1f;  // a step every other frame at 60 frames a second
    int changes = 0;
    float last = e->LocalRotation();
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const float now = e->LocalRotation();
        // An exact comparison is right here, because between steps the angle must not move at all.
        if (now != last) {
            ++changes;
            const float steps = (now - last) / r->StepDegrees;
            EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "whole steps only, frame " << i;
        }
        last = now;
    }
    // The tolerance is just over one step, for a last step not yet taken.
    EXPECT_NEAR(e->LocalRotation(), 30, 0.11f) << "ten seconds at 3 degrees a second";
    // 600 frames at one step every other frame make 300 changes.
    EXPECT_NEAR(changes, 300, 2);
}

TEST_F(HudWidgetsTest, TextsAndBarsTakeTheirShareOfTheScreen) {
    // The size is a percentage of the dots per inch: 5% of 320 is 16, and 5% of 445 is 22.25, cut
    // to 22.
    EXPECT_EQ(RelativeFontSize::SizeFor(5, 320), 16);
    EXPECT_EQ(RelativeFontSize::SizeFor(5, 160), 8);
    EXPECT_EQ(RelativeFontSize::SizeFor(5, 445), 22) << "truncated to a whole size";
    // The height is a share of the screen, 0.06 * 1080 = 64.8, and the width is 5 times that, 324.
    const engine::Vec2 bar = RelativeHeight::SizeFor(0.06f, 5, 1080);
    EXPECT_NEAR(bar.x, 324, 1e-3f);
    EXPECT_NEAR(bar.y, 64.8f, 1e-3f);

    // The screen is set before the entity is switched on, so the widgets find these values when
    // they first size themselves.
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetDpi(320);
    engine::Entity* e = scene.CreateEntity("bar", nullptr, false);
    auto* rect = e->AddComponent<engine::UiRect>();
    auto* text = e->AddComponent<engine::UiText>();
    text->BestFit = true;
    auto* font = e->AddComponent<RelativeFontSize>();
    font->Text = text;
    e->AddComponent<RelativeHeight>();
    e->SetActive(true);
    Frames(1);
    // Best fit would choose a size of its own over the computed 16, so the widget turns it off.
    EXPECT_FALSE(text->BestFit);
    EXPECT_EQ(text->FontSize, 16);
    // 1080 pixels high is 900 interface units: 64.8 pixels are 54 units.
    EXPECT_NEAR(rect->Size.y, 54, 1e-3f);
    // The same 1.2 pixels to a unit: 324 pixels wide become 270 units.
    EXPECT_NEAR(rect->Size.x, 270, 1e-3f);
    e->GetComponent<RelativeHeight>()->SetHeightPercentage(0.12f);
    // Twice the share gives twice the height, and at once, with no frame in between.
    EXPECT_NEAR(rect->Size.y, 108, 1e-3f);
}

}  // namespace
