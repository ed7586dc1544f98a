// The tutorial's skill lesson in the running game, after a first-time player's tutorial run:
// the blocker over the menus, taps that land off the highlighted button, a player who leaves the
// skill menu with Escape before buying, and the purchase that ends the tutorial.
#include <gtest/gtest.h>

#include <functional>

#include "MenuGame.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "game/input/InputHandler.h"
#include "game/tutorial/TutorialManager.h"

namespace {

using engine::Vec2;

class SkillLessonTest : public apptest::MenuGame {
protected:
    void SetUp() override {
        MenuGame::SetUp();
        Launch();  // an empty data folder: the launch leads into the tutorial
        ASSERT_TRUE(Until("tutorial"));
        ASSERT_TRUE(RunUntil([this] { return Manager() != nullptr; }, 60));
        PlayTheField();
        ASSERT_TRUE(Until("victory", 1200));
        ASSERT_TRUE(RunUntil([this] { return Click("Continue"); }, 600));
        ASSERT_TRUE(RunUntil([this] { return Lesson() == "SkillUsage"; }, 1200));
    }

    TutorialManager* Manager() {
        for (engine::Entity* root : Scene().Roots())
            if (auto* m = root->GetComponentInChildren<TutorialManager>(); m && m->State) return m;
        return nullptr;
    }
    std::string Lesson() { return Manager() ? Manager()->LessonName() : ""; }
    std::string Highlighted() {
        const engine::Button* b = Manager() ? Manager()->SkillUsage.Highlighted() : nullptr;
        return b ? b->GetEntity().Name() : "";
    }
    bool RunUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// The field lessons, each gesture on its marker once the game stands still for it.
    void PlayTheField() {
        TutorialManager& m = *Manager();
        const auto wait = [this] { return RunUntil([] { return engine::Time::Scale() == 0; }, 600); };
        const auto tap = [this](Vec2 at) {
            InputHandler::Inst->OnClick.Raise(at);
            Frames(1);
        };
        const auto hold = [this](Vec2 at) {
            InputHandler::Inst->OnHold.Raise(at);
            Frames(1);
        };
        const auto at = [](const engine::Entity* e) { return e->Position().xy(); };
        const std::function<void()> steps[] = {
            [&] { tap(at(m.FirstKunaiTarget)); },  [&] { tap({0, 0}); },
            [&] { hold(at(m.DashTargets[0])); },   [&] { tap({0, 0}); },
            [&] { hold(at(m.DashTargets[1])); },   [&] { hold(at(m.DashTargets[2])); },
            [&] { hold(at(m.BadDash)); },          [&] { tap({0, 0}); },
            [&] { hold(at(m.RecoveryDash)); },     [&] { tap(at(m.TapFinisher)); },
        };
        for (const auto& step : steps) {
            ASSERT_TRUE(wait()) << Lesson();
            step();
        }
    }
};

TEST_F(SkillLessonTest, TheLessonPressesOnlyTheButtonItShowsAndFollowsThePlayerOutAndBack) {
    EXPECT_EQ(Highlighted(), "Skill");
    EXPECT_EQ(Screen(), "start");
    ASSERT_TRUE(Click("Play"));  // the blocker takes it, and it is not the button shown
    Frames(30);
    EXPECT_EQ(Screen(), "start") << "no goal popup: the menus never saw the tap";
    EXPECT_EQ(Highlighted(), "Skill");

    ASSERT_TRUE(Click("Skill"));
    EXPECT_EQ(Highlighted(), "Steal") << "the default node";
    ASSERT_TRUE(Until("skills"));
    Frames(90);  // the slide ends

    Key(engine::KeyCode::Escape);  // out of the skill menu before buying
    ASSERT_TRUE(Until("start"));
    EXPECT_TRUE(RunUntil([this] { return Highlighted() == "Skill"; }, 120))
        << "once the slide is down, led back to the way in";

    ASSERT_TRUE(Click("Skill"));
    ASSERT_TRUE(Until("skills"));
    Frames(90);
    ASSERT_TRUE(Click("Steal"));
    EXPECT_EQ(Highlighted(), "Buy");
    ASSERT_TRUE(Click("Buy"));
    EXPECT_TRUE(Skills::Steal.Bought());
    EXPECT_EQ(Highlighted(), "Back");
    EXPECT_EQ(SkillsOnFile().BoughtSkills, std::vector<std::string>{"Steal"});
    ASSERT_TRUE(Click("Back"));
    EXPECT_EQ(Lesson(), "TutorialFinished");
    EXPECT_TRUE(Until("start"));
    Frames(90);
    ASSERT_TRUE(Click("Play"));
    EXPECT_TRUE(Until("popup")) << "the blocker is gone with the lesson";
}

}  // namespace
