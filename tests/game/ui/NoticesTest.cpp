// The popup and the notice: fading in on real time, buttons usable only once the popup is in,
// a caller's action run once, and pooled instances that never keep an old caller's buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/persistence/Cacher.h"
#include "game/ui/Info.h"
#include "game/ui/Popup.h"

namespace {

// Fixture that builds the popup and the notice from code templates in a scene with a UiSystem and
// a Cacher as their pool. Time passes only through Frames, at 60 frames a second, so each fade can
// be checked at a known frame.
class NoticesTest : public ::testing::Test {
protected:
    NoticesTest() {
        ui = scene.AddSystem<engine::UiSystem>();
        // The tests press buttons themselves through Click.
        ui->ReadsInput = false;
        ui->SetScreenSize(1600, 900);
        // The pool is active before any test calls Create, and the templates are registered under
        // the type names before that too.
        engine::Entity* pool = scene.CreateEntity("Cacher", nullptr, false);
        pool->AddComponent<Cacher>();
        pool->SetActive(true);
        scene.RegisterTemplate(Popup::TypeName, [](engine::Entity& root) {
            engine::Scene& s = root.GetScene();
            root.AddComponent<engine::Canvas>();
            root.AddComponent<engine::PanelGroup>();
            auto* popup = MonoCache::AddTo<Popup>(root);
            popup->Prompt = Rect(s, "Prompt", &root, {0, 300})->AddComponent<engine::UiText>();
            // Click finds a button by its entity's name, so these names must match the ones the
            // tests press. The buttons are 300 wide and 600 apart, so they don't overlap.
            popup->Positive = Button(s, &root, "Positive", {300, 100});
            popup->Negative = Button(s, &root, "Negative", {-300, 100});
        });
        scene.RegisterTemplate(Info::TypeName, [](engine::Entity& root) {
            engine::Scene& s = root.GetScene();
            root.AddComponent<engine::Canvas>();
            root.AddComponent<engine::PanelGroup>();
            // The box is the root's first child; the notice test reaches it as Child(0) to follow
            // its scale.
            engine::Entity* box = Rect(s, "Box", &root, {0, 300});
            MonoCache::AddTo<Info>(root)->Prompt = box->AddComponent<engine::UiText>();
        });
        Frames(1);
    }
    // The time scale is global, so a test that stopped the game would otherwise leave it stopped
    // for the next one.
    ~NoticesTest() override { engine::Time::SetScale(1); }

    static engine::Entity* Rect(engine::Scene& s, const char* name, engine::Entity* parent,
                                engine::Vec2 at) {
        engine::Entity* e = s.CreateEntity(name, parent, true);
        auto* rect = e->AddComponent<engine::UiRect>();
        rect->Size = {300, 100};
        rect->SetAnchoredPosition(at);
        return e;
    }
    static Popup::NamedButton Button(engine::Scene& s, engine::Entity* parent, const char* name,
                                     engine::Vec2 at) {
        engine::Entity* e = Rect(s, name, parent, at);
        e->AddComponent<engine::UiImage>();
        auto* button = e->AddComponent<engine::Button>();
        auto* label = Rect(s, "Label", e, {0, 0})->AddComponent<engine::UiText>();
        return {button, label};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    // The PanelGroup sits on the template's root, the same entity as the Popup or Info passed in.
    static float Alpha(const engine::Component& c) {
        return c.GetEntity().GetComponent<engine::PanelGroup>()->Alpha;
    }

    engine::Scene scene;
    engine::UiSystem* ui = nullptr;
};

TEST_F(NoticesTest, APopupFadesInWhileTheGameStandsStillAndOnlyThenTakesAPress) {
    engine::Time::SetScale(0);  // the pause menu's popup
    int ready = 0;
    Popup* popup = Popup::Create("Paused", 0.5f)->OnPositive("Resume", [&] { ++ready; });
    EXPECT_EQ(popup->Prompt->Text, "Paused");
    EXPECT_EQ(popup->Positive.Text->Text, "Resume");
    EXPECT_FALSE(popup->Negative.Button->GetEntity().ActiveSelf()) << "no action, no button";
    // 15 frames are 0.25 s, half of the 0.5 s fade, hence an alpha near 0.5 even with the time
    // scale at 0.
    Frames(15);
    EXPECT_NEAR(Alpha(*popup), 0.5f, 0.05f);
    ui->Click("Positive");
    EXPECT_EQ(ready, 0) << "not usable while it fades in";
    // 31 frames in all, one more than the 30 the fade needs, so rounding in the summed frame times
    // can't leave it just short.
    Frames(16);
    ASSERT_TRUE(popup->Ready());
    EXPECT_TRUE(ui->Click("Positive"));
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(popup->Positive.Button->Interactable) << "one press is all it takes";
    Frames(31);
    EXPECT_FALSE(popup->GetEntity().ActiveSelf()) << "faded out, back in the pool";
}

TEST_F(NoticesTest, APopupFromThePoolShowsOnlyItsNewButtonsAndRunsOnlyItsNewActions) {
    int oldYes = 0, oldNo = 0, newYes = 0;
    Popup* first =
        Popup::Create("Quit?", 0.1f)->OnPositive("Yes", [&] { ++oldYes; })->OnNegative("No", [&] {
            ++oldNo;
        });
    // The 0.1 s fade takes 6 frames; 8 leave a small margin.
    Frames(8);
    ASSERT_TRUE(ui->Click("Negative"));
    Frames(8);
    ASSERT_FALSE(first->GetEntity().ActiveSelf());
    Frames(1);  // the pool takes it back

    Popup* second = Popup::Create("Level 3", 0.1f)->OnPositive("Ready", [&] { ++newYes; });
    // The same pointer proves the instance was reused; without that, the checks below would say
    // nothing about leftovers from the first caller.
    ASSERT_EQ(second, first);
    EXPECT_EQ(Alpha(*second), 0) << "it starts from nothing again";
    EXPECT_FALSE(second->Negative.Button->GetEntity().ActiveSelf());
    Frames(8);
    EXPECT_FALSE(ui->Click("Negative"));
    EXPECT_TRUE(ui->Click("Positive"));
    // "Yes" was never pressed, and the press on Positive just now must run only the new action,
    // not the one the first caller left on that button.
    EXPECT_EQ(oldYes, 0);
    EXPECT_EQ(oldNo, 1);
    EXPECT_EQ(newYes, 1);
}

TEST_F(NoticesTest, ANoticePopsInPulsesUntilDismissedAndFadesOutOnRealTime) {
    engine::Time::SetScale(0);
    Info* info = Info::Create("Hold to dash", 0.5f);
    engine::Entity* box = info->GetEntity().Child(0);
    EXPECT_NEAR(box->LocalScale().x, 2, 0.05f);
    // A quarter of a second: the scale has already come down from 2 to 1 while the alpha is only
    // half way.
    Frames(15);
    EXPECT_NEAR(box->LocalScale().x, 1, 1e-4f) << "popped in over half the fade";
    EXPECT_NEAR(Alpha(*info), 0.5f, 0.05f);
    // 15 frames finish the fade-in, then 60 take the box to the small end of its pulse. Another 60
    // bring it back to full size, so one pulse lasts two seconds.
    Frames(15 + 60);
    EXPECT_NEAR(box->LocalScale().x, 0.95f, 0.01f) << "breathing in after the fade-in";
    Frames(60);
    EXPECT_NEAR(box->LocalScale().x, 1, 0.01f);

    info->Dismiss();
    Frames(8);
    const float halfWay = Alpha(*info);
    EXPECT_LT(halfWay, 0.8f);
    info->Dismiss();  // again: the fade-out starts over from where it is
    // Counted from the second Dismiss, the notice is still active after 8 frames and gone after
    // 16, so fading out is quicker than the 30 frames of fading in.
    Frames(8);
    EXPECT_TRUE(info->GetEntity().ActiveSelf());
    Frames(8);
    EXPECT_FALSE(info->GetEntity().ActiveSelf());
    Frames(1);

    // The pooled notice was last seen faded out and at its normal size, so Create has to put both
    // the alpha and the box's scale back to their starting values.
    Info* again = Info::Create("Tap to throw", 0.5f);
    ASSERT_EQ(again, info);
    EXPECT_EQ(Alpha(*again), 0);
    EXPECT_NEAR(again->GetEntity().Child(0)->LocalScale().x, 2, 0.05f) << "it pops in again";
}

}  // namespace
