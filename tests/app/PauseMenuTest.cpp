// The pause menu in the real game: the button, Escape, Back and a lost window all pause; the
// popup repeats the goal; "Resume" brings time back over about a second, "Cancel" ends the run.
// While paused nothing of the hero moves on, and the hit pause keeps out of it.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuGame.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/combat/AttackPause.h"
#include "game/core/GameplayManager.h"
#include "game/core/PauseClock.h"
#include "game/goals/AbstractGoal.h"
#include "game/goals/GoalViewer.h"
#include "game/hero/Hero.h"
#include "game/input/InputHandler.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/VictoryMenu.h"
#include "game/ui/Popup.h"

namespace {

using engine::Time;

// Fixture that brings a level into play and keeps hold of its pause menu. The tests advance the
// game by hand with Frames, so waits and ramps are measured in frames.
class PauseMenuTest : public apptest::MenuGame {
protected:
    void SetUp() override {
        MenuGame::SetUp();
        Launch({"--start", "level"});
        // The run does not begin with the launch itself, so up to 300 frames are allowed. If it
        // never starts, the assert below fails SetUp and the test body is skipped.
        for (int i = 0; i < 300 && !GameplayManager::Inst->GameInProgress; ++i) Frames(1);
        ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
        Frames(30);
        menu = Scene().Find("PauseMenu")->GetComponent<PauseMenu>();
    }
    /// Frames until the time scale is back at 1; -1 if it is not within `limit`.
    int FramesUntilFullSpeed(int limit = 400) {
        // Steps before it looks, so the answer is at least 1 even when time already runs at full
        // speed; a caller's check for more than 0 only rules out the -1.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            // At least 1, not equal to 1, because the ramp's last step lands slightly above it.
            if (Time::Scale() >= 1) return i;
        }
        return -1;
    }
    void HoldDash() {
        // A hold ahead and a little up: past the hold threshold it becomes a dash.
        engine::Input::Push(engine::InputEvent::TouchAt(7, engine::TouchPhase::Began, {1100, 600}));
        // States are members of the hero, so comparing addresses tells which one is current. If
        // the dash never starts the loop just ends, and the caller has to check.
        for (int i = 0; i < 40 && Hero::Inst->CurrentState() != &Hero::Inst->Dashing; ++i) Frames(1);
        engine::Input::Push(engine::InputEvent::TouchAt(7, engine::TouchPhase::Ended, {1100, 600}));
    }
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, ThePauseButtonStopsTimeRepeatsTheGoalAndResumeBringsItBackGradually) {
    ASSERT_TRUE(Click("Pause"));
    EXPECT_TRUE(menu->Paused());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(InputHandler::Inst->GetEntity().ActiveSelf()) << "no touch reaches the hero";
    ASSERT_TRUE(Until("pause", 5));
    const Popup* popup = MenuScreens::OpenPopup(Scene());
    EXPECT_EQ(popup->Prompt->Text, goals::GoalViewer::Inst->Goal()->Description());
    EXPECT_EQ(MenuScreens::Buttons(*popup), (std::vector<std::string>{"Resume", "Cancel"}));
    EXPECT_FALSE(Click("Pause")) << "not while paused";
    Frames(60);
    EXPECT_EQ(Time::Scale(), 0);

    ASSERT_TRUE(Click("Resume"));
    EXPECT_TRUE(InputHandler::Inst->GetEntity().ActiveSelf());
    // The first small step of the ramp is already taken when the click returns, hence above 0 but
    // still under 0.1.
    EXPECT_GT(Time::Scale(), 0);
    EXPECT_LT(Time::Scale(), 0.1f);
    EXPECT_FALSE(Click("Pause")) << "the button waits for the ramp to end";
    // The count starts after the clicks above have used up frames of the ramp: 101 - 4 = 97, so 94
    // to 100 pass.
    const int ramp = FramesUntilFullSpeed();
    EXPECT_NEAR(ramp, 101 - 4, 3) << "about 101 frames, four of them spent on the clicks";
    EXPECT_NEAR(Time::Scale(), 1.01f, 1e-4f) << "the last step overshoots for one wait";
    Frames(1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Click("Pause")) << "ready again";
    EXPECT_TRUE(menu->Paused());
}

TEST_F(PauseMenuTest, EscapeOpensAndClosesThePopupAndALostWindowPausesItself) {
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(menu->Paused());
    EXPECT_EQ(Screen(), "pause");
    // Again while the popup still fades in: the resume waits for its buttons.
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(Time::Scale(), 0);
    // Counts what is left of the fade as well as the whole ramp, so only a lower bound is checked.
    EXPECT_GT(FramesUntilFullSpeed(), 90);
    EXPECT_FALSE(menu->Paused());
    Frames(5);
    EXPECT_EQ(Screen(), "play");

    engine::Input::Push(engine::InputEvent::CancelEverything());
    Frames(1);
    EXPECT_TRUE(menu->Paused()) << "a window that lost the player pauses the run";
    EXPECT_EQ(Time::Scale(), 0);
    // Escape toggles the pause, but this event may only ever set it; a second one must not resume
    // the run.
    engine::Input::Push(engine::InputEvent::CancelEverything());
    Frames(40);
    EXPECT_TRUE(menu->Paused()) << "losing it again changes nothing";
    Key(engine::KeyCode::Escape);
    EXPECT_GT(FramesUntilFullSpeed(), 0);
}

TEST_F(PauseMenuTest, CancelEndsTheRunAsFailedAtFullSpeedWithTouchesBackOn) {
    ASSERT_TRUE(Click("Pause"));
    Frames(40);
    ASSERT_TRUE(Click("Cancel"));
    EXPECT_FALSE(GameplayManager::Inst->GameInProgress);
    EXPECT_TRUE(GameplayManager::Inst->Failed());
    // Cancel skips the ramp: the scale is 1 at once, with no frame in between.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(menu->GetEntity().ActiveSelf()) << "no pause button between runs";
    EXPECT_TRUE(InputHandler::Inst->GetEntity().ActiveSelf());
    EXPECT_FALSE(PauseClock::Paused());
    EXPECT_FALSE(PauseClock::HoldsTimeScale());
    // A ramp still running in the background would show up as a changed scale within these frames.
    Frames(60);
    EXPECT_EQ(Time::Scale(), 1);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->Paused()) << "Escape between runs pauses nothing";
}

TEST_F(PauseMenuTest, ResumeAndCancelPressedInOneFrameLeaveOneOutcomeAndNothingStuck) {
    ASSERT_TRUE(Click("Pause"));
    Frames(40);
    // Both presses land in the same frame, and their order in the list decides: Resume comes
    // first, so Cancel must find nothing left to cancel.
    ASSERT_TRUE(Click(std::vector<std::string>{"Resume", "Cancel"}));
    EXPECT_FALSE(menu->Paused());
    EXPECT_TRUE(GameplayManager::Inst->GameInProgress) << "the first press, Resume, won";
    EXPECT_GT(FramesUntilFullSpeed(), 0);
    Frames(30);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Screen(), "play");
    EXPECT_TRUE(Click("Pause")) << "and the game can be paused again";
}

TEST_F(PauseMenuTest, PausedMeansStillADashStopsWhereItIsAndInvincibilityKeepsItsTime) {
    HoldDash();
    ASSERT_EQ(Hero::Inst->CurrentState(), &Hero::Inst->Dashing);
    Frames(5);
    // Called directly, since a click would spend frames in which the dash goes on.
    menu->PauseGame();
    Frames(1);
    const engine::Vec2 at = Hero::Inst->BodyPosition();
    Hero::Inst->InvincibleTimer.Reset();  // as a hit would, at the moment of the pause
    // At 60 frames a second this is ten seconds, five times the 2 s of invincibility, so a timer
    // that ran on under the popup would be long ready.
    Frames(600);
    EXPECT_EQ(Hero::Inst->CurrentState(), &Hero::Inst->Dashing) << "ten seconds on, still mid-dash";
    EXPECT_EQ(Hero::Inst->BodyPosition(), at);
    EXPECT_FALSE(Hero::Inst->InvincibleTimer.IsReady(false)) << "the 2 s do not run out under the popup";
    ASSERT_TRUE(Click("Resume"));
    for (int i = 0; i < 120 && Hero::Inst->CurrentState() == &Hero::Inst->Dashing; ++i) Frames(1);
    EXPECT_NE(Hero::Inst->CurrentState(), &Hero::Inst->Dashing) << "and it ends after the resume";
    EXPECT_FALSE(Hero::Inst->InvincibleTimer.IsReady(false)) << "most of the 2 s are still to come";
}

TEST_F(PauseMenuTest, HitsUnderThePopupOrDuringTheRampLeaveTheTimeScaleToThePauseMenu) {
    // The scale is already 0 when the menu pauses, so going back to the value found at that moment
    // would leave the game frozen.
    AttackPause::Inst->SlowDown();  // paused during a hit pause
    Frames(2);
    ASSERT_EQ(Time::Scale(), 0);
    menu->PauseGame();
    for (int i = 0; i < 90; ++i) {
        AttackPause::Inst->SlowDown();  // a second hit under the popup
        Frames(1);
        ASSERT_EQ(Time::Scale(), 0) << i;
    }
    ASSERT_TRUE(Click("Resume"));
    float last = Time::Scale();
    int frames = 0;
    while (Time::Scale() < 1 && frames++ < 200) {
        // A new hit before every frame of the ramp; if one took hold, the scale would drop and the
        // check below would fail.
        AttackPause::Inst->SlowDown();
        Frames(1);
        ASSERT_GE(Time::Scale(), last) << "the ramp only climbs";
        last = Time::Scale();
    }
    // One more frame takes the overshoot back to exactly 1.
    Frames(1);
    EXPECT_EQ(Time::Scale(), 1);
    Frames(60);
    EXPECT_EQ(Time::Scale(), 1) << "nothing left waiting from under the popup";
    AttackPause::Inst->SlowDown();
    Frames(2);
    EXPECT_EQ(Time::Scale(), 0) << "after the ramp, a hit pauses as ever";
    EXPECT_GT(FramesUntilFullSpeed(), 0);
}

TEST_F(PauseMenuTest, ARunThatEndsDuringTheRampLeavesFullSpeedAndNoPauseButton) {
    ASSERT_TRUE(Click("Pause"));
    Frames(40);
    ASSERT_TRUE(Click("Resume"));
    // About a fifth of the ramp, so the run ends while the scale is still far below 1.
    Frames(20);
    GameplayManager::Inst->EndGame(true);  // the goal completes while time climbs back
    // Checked with no frame in between: EndGame itself must stop the ramp and restore the speed.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(PauseClock::HoldsTimeScale());
    Frames(60);
    EXPECT_EQ(Time::Scale(), 1);
    // During the victory run there is nothing to pause.
    Key(engine::KeyCode::Escape);
    engine::Input::Push(engine::InputEvent::CancelEverything());
    Frames(2);
    EXPECT_FALSE(menu->Paused());
    EXPECT_EQ(Time::Scale(), 1);
    // Shows that Escape and the lost window really arrived during the victory, not in a run still
    // going.
    EXPECT_TRUE(VictoryMenu::Inst->Active);
}

}  // namespace
