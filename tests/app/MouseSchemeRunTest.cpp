// The mouse in the running game, in both schemes: with "ClickDash" on it is a finger of the
// touch gestures and press-and-release says nothing to the hero; with it off, press and release
// steer the hero (a hold dashes, a click throws, the left arrow dodges) and the touch gestures
// leave the mouse alone, so one press is never read twice. The dump shows the preference in force.
#include <gtest/gtest.h>

#include <string>

#include "LiveGame.h"
#include "game/settings/Settings.h"
#include "app/StateDump.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/ScratchFolder.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/input/MouseScheme.h"

namespace {

using engine::InputEvent;

class MouseSchemeRunTest : public ScratchFolder {
protected:
    void StartRun() {
        ASSERT_EQ(game.Start(data.string(), {"--start", "level", "--skills", "all", "--frames",
                                             "100000", "--seed", "3"}),
                  "");
        for (int i = 0; i < 600 && !Playing(); ++i) game.Frames(1);
        ASSERT_TRUE(Playing());
        Hero& hero = *Hero::Inst;
        counts.push_back(hero.Dashing.Event.SubscribeScoped([this] { ++dashes; }));
        counts.push_back(hero.Dodging.Event.SubscribeScoped([this] { ++dodges; }));
    }
    static bool Playing() {
        const GameplayManager* gm = GameplayManager::Inst;
        return gm && gm->GameInProgress && !gm->PrepPhase;
    }
    /// A press at a point ahead of the hero, `frames` long, released where it went down.
    void Press(int frames) {
        const engine::Vec2 at{1150, 520};
        engine::Input::Push(InputEvent::MouseMove(at));
        engine::Input::Push(InputEvent::MouseDown(at));
        game.Frames(frames);
        engine::Input::Push(InputEvent::MouseUp(at));
        game.Frames(3);
    }
    void Key(engine::KeyCode key) {
        engine::Input::Push(InputEvent::KeyEvent(key, true));
        game.Frames(1);
        engine::Input::Push(InputEvent::KeyEvent(key, false));
        game.Frames(2);
    }
    static int SettingInDump() {
        return velmora::StateDump().Snapshot()["settings"]["ClickDash"].get<int>();
    }

    apptest::LiveGame game;
    int dashes = 0;
    int dodges = 0;
    std::vector<engine::Subscription> counts;
};

TEST_F(MouseSchemeRunTest, WithClickDashOffPressAndReleaseSteerTheHeroAndEachPressIsReadOnce) {
    Put("preferences.txt", "ClickDash=0\n");
    StartRun();
    EXPECT_EQ(SettingInDump(), 0);
    EXPECT_TRUE(MouseScheme::Inst->PressAndRelease());
    Press(20);
    EXPECT_EQ(dashes, 1) << "one hold, one dash: the touch gestures did not see the mouse";
    game.Frames(60);
    const int kunai = Hero::Inst->ThrowingAttempts.Remaining();
    Press(2);
    game.Frames(30);
    EXPECT_EQ(Hero::Inst->ThrowingAttempts.Remaining(), kunai - 1) << "one click, one throw";
    Key(engine::KeyCode::Left);
    EXPECT_EQ(dodges, 1) << "the left arrow dodges";
    GameplayManager::Inst->EndGame(false);
    game.Frames(2);
    EXPECT_FALSE(MouseScheme::Inst->PressAndRelease()) << "no steering after the run";
}

TEST_F(MouseSchemeRunTest, WithClickDashOnTheMouseIsAFingerAndTheKeysStaySilent) {
    StartRun();
    EXPECT_EQ(SettingInDump(), 1) << "a first start without the preference has it on";
    EXPECT_FALSE(MouseScheme::Inst->PressAndRelease());
    Press(20);
    EXPECT_EQ(dashes, 1) << "the touch gestures' hold, once";
    game.Frames(30);
    Key(engine::KeyCode::Left);
    EXPECT_EQ(dodges, 0);
}

TEST_F(MouseSchemeRunTest, TheSettingsSwitchChangesTheSchemeAtOnceInTheMiddleOfARun) {
    StartRun();
    ASSERT_FALSE(MouseScheme::Inst->PressAndRelease());
    Settings::SetClickDash(false);
    EXPECT_TRUE(MouseScheme::Inst->PressAndRelease()) << "the same run, the other scheme";
    EXPECT_EQ(SettingInDump(), 0);
    Press(20);
    EXPECT_EQ(dashes, 1) << "one hold, one dash, read by press and release alone";
    Settings::SetClickDash(true);
    EXPECT_FALSE(MouseScheme::Inst->PressAndRelease());
}

}  // namespace
