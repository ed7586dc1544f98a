// The tutorial in the real game, headless: the lessons in order on the tutorial platform, each
// with its instruction, marker and the game standing still until the gesture it asks for; the
// gestures it refuses; a lesson throw that misses or bounces asked for again; the end of the
// run; a platform that is never reused.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "LiveGame.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/input/InputHandler.h"
#include "game/skills/Skills.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/Info.h"
#include "game/ui/PresentationMode.h"

namespace {

using engine::Vec2;

// Plays the tutorial by raising gestures on InputHandler and stepping frames, then reads the
// lesson, prompt, time scale and hero state. A time scale of 0 is the signal that a lesson is
// waiting, so gestures are normally sent after Waits. PlayTo walks from the lesson under way to a
// named one, which lets each test begin at the point it is about. The second fixture checks
// touches after the attract show, where none of these lessons have been played.
class TutorialRunTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        ASSERT_EQ(game.Start(data.string(), {"--frames", "100000", "--start", "tutorial"}), "");
        ASSERT_TRUE(RunUntil([this] { return Manager() && Lesson() == "Starter"; }, 400));
    }
    void TearDown() override {
        // A test may end while a lesson has time stopped. The scale is shared by the whole
        // process, so it would freeze the next test's game.
        engine::Time::SetScale(1);
        ScratchFolder::TearDown();
    }

    // Searched for at each call, since a new run brings a new platform and manager. A manager
    // without a current lesson is passed over.
    TutorialManager* Manager() const {
        for (engine::Entity* root : engine::Scene::Current()->Roots())
            if (auto* m = root->GetComponentInChildren<TutorialManager>(); m && m->State) return m;
        return nullptr;
    }
    std::string Lesson() const { return Manager() ? Manager()->LessonName() : ""; }
    // Gives an empty string when the manager, its instruction panel or the panel's text is absent,
    // so it can be called at any point of a run.
    std::string Prompt() const {
        const Info* shown = Manager() ? Manager()->Instructions.Get() : nullptr;
        return shown && shown->Prompt ? shown->Prompt->Text : "";
    }
    bool RunUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            game.Frames(1);
        }
        // Checks once more after the last frame, so a condition met by that frame still counts.
        // With a limit of 0 it is a single check.
        return done();
    }
    /// The game stands still and waits for the player.
    bool Waits() { return RunUntil([] { return engine::Time::Scale() == 0; }, 600); }

    // the gestures, as the touch input raises them
    void Tap(Vec2 at) {
        // Raised directly, past the recognition of touches, so a test decides exactly which
        // gesture the lesson gets. The frame afterwards lets the game act on it.
        InputHandler::Inst->OnClick.Raise(at);
        game.Frames(1);
    }
    void Hold(Vec2 at) {
        InputHandler::Inst->OnHold.Raise(at);
        game.Frames(1);
    }
    static Vec2 At(const engine::Entity* marker) { return marker->Position().xy(); }
    Hero& TheHero() const { return *Hero::Inst; }

    /// Plays the lessons up to the start of `lesson` with gestures on their markers.
    void PlayTo(const std::string& lesson) {
        TutorialManager& m = *Manager();
        // Waits for time to stop before each gesture, because one made too early is ignored and
        // the lesson would never move on.
        const auto step = [&](const std::function<void()>& gesture) {
            ASSERT_TRUE(Waits()) << Lesson();
            gesture();
        };
        // Until is the lesson expected after the gesture. An empty one means the gesture leads to
        // another step of the same lesson, and a null Gesture means the lesson arrives by itself.
        struct Stage {
            const char* Until;
            std::function<void()> Gesture;
        };
        const Stage stages[] = {
            {"KunaiPractice", nullptr},
            {"KunaiCounterInfo", [&] { Tap(At(m.FirstKunaiTarget)); }},
            {"DashingInstruction", [&] { Tap({0, 0}); }},
            {"", [&] { Hold(At(m.DashTargets[0])); }},
            {"", [&] { Tap({0, 0}); }},
            {"", [&] { Hold(At(m.DashTargets[1])); }},
            {"AttemptingToDashAtShieldEnemy", [&] { Hold(At(m.DashTargets[2])); }},
            {"", [&] { Hold(At(m.BadDash)); }},
            {"EscapingEnemyRange", [&] { Tap({0, 0}); }},
            {"", [&] { Hold(At(m.RecoveryDash)); }},
            {"FinishedInstructions", [&] { Tap(At(m.TapFinisher)); }},
        };
        // From the stage after the lesson under way.
        std::size_t first = 0;
        // Skips the stages already played. During KunaiCounterInfo, stage 1, it starts at stage 2,
        // the tap that closes the counter; during Starter nothing matches and it starts at 0. It
        // can resume a lesson only at its first gesture, since it knows the lesson's name and not
        // the step within it.
        for (std::size_t i = 0; i < std::size(stages); ++i)
            if (Lesson() == stages[i].Until) first = i + 1;
        for (std::size_t i = first; i < std::size(stages); ++i) {
            const Stage& s = stages[i];
            if (s.Gesture) step(s.Gesture);
            if (*s.Until) {
                ASSERT_TRUE(RunUntil([&] { return Lesson() == s.Until; }, 600)) << s.Until;
                if (s.Until == lesson) return;
            }
        }
    }

    apptest::LiveGame game;
};

TEST_F(TutorialRunTest, TheLessonsComeInOrderEachWaitingForItsGestureOnItsMarker) {
    TutorialManager& m = *Manager();
    EXPECT_EQ(Prompt(), "Welcome to Velmora!");
    EXPECT_EQ(TheHero().HealthAndDashes->FireflyCount(), 2);
    EXPECT_EQ(TheHero().ThrowingAttempts.Remaining(), 5);
    // Checked before the lesson begins, then again after it starts and after the tap: the marker
    // goes from hidden to shown and back.
    EXPECT_FALSE(m.FirstKunaiTarget->ActiveSelf()) << "markers show only when a lesson wants them";

    ASSERT_TRUE(RunUntil([&] { return Lesson() == "KunaiPractice"; }, 600));
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_EQ(Prompt(), "TAP on the screen to SHOOT the enemy.");
    EXPECT_TRUE(m.FirstKunaiTarget->ActiveSelf());
    Tap(At(m.FirstKunaiTarget));
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(m.FirstKunaiTarget->ActiveSelf());

    ASSERT_TRUE(RunUntil([&] { return Lesson() == "KunaiCounterInfo"; }, 120)) << "the kunai kills";
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_EQ(Prompt(), "This counter tells you how many kunais you have.");
    EXPECT_EQ(TheHero().ThrowingAttempts.Remaining(), 4);
    // An information step accepts a tap anywhere, so the origin will do; steps with a marker need
    // the gesture near it.
    Tap({0, 0});
    EXPECT_EQ(Lesson(), "DashingInstruction");
    EXPECT_EQ(engine::Time::Scale(), 1);

    ASSERT_TRUE(Waits());
    EXPECT_EQ(Prompt(), "HOLD on the screen to DASH.");
    Hold(At(m.DashTargets[0]));
    ASSERT_TRUE(Waits());
    EXPECT_EQ(TheHero().CurrentState(), &TheHero().Falling);
    EXPECT_EQ(Prompt(), "While in the air, you can dash again using a Firefly.");
    // This tap only changes the instruction. Time stays at 0 through it, and the hero hangs in the
    // air until the hold.
    Tap({0, 0});
    EXPECT_EQ(Prompt(), "HOLD here again to perform an AIR DASH.");
    EXPECT_EQ(engine::Time::Scale(), 0) << "frozen until the hold";
    Hold(At(m.DashTargets[1]));
    ASSERT_TRUE(Waits());
    EXPECT_EQ(Prompt(), "You still got another Firefly, dash here to kill that enemy.");
    Hold(At(m.DashTargets[2]));
    ASSERT_TRUE(RunUntil([&] { return Lesson() == "AttemptingToDashAtShieldEnemy"; }, 120));
    EXPECT_EQ(TheHero().HealthAndDashes->FireflyCount(), 2) << "three dashes, no hit";

    ASSERT_TRUE(Waits());
    EXPECT_EQ(Prompt(), "Try dashing through the shield enemy.");
    Hold(At(m.BadDash));
    ASSERT_TRUE(Waits()) << "the shield enemy strikes back";
    EXPECT_EQ(Prompt(), "Oh no! You got hit, and you lost 1 Firefly!");
    // The count was 2 after three dashes, so the drop to 1 comes from the shield enemy's hit.
    EXPECT_EQ(TheHero().HealthAndDashes->FireflyCount(), 1);
    Tap({0, 0});

    EXPECT_EQ(Lesson(), "EscapingEnemyRange");
    EXPECT_EQ(Prompt(), "Dash here to escape!");
    Hold(At(m.RecoveryDash));
    ASSERT_TRUE(Waits());
    EXPECT_EQ(Prompt(), "Ok, TAP here to throw a kunai instead.");
    EXPECT_TRUE(m.TapFinisher->ActiveSelf());
    Tap(At(m.TapFinisher));
    ASSERT_TRUE(RunUntil([&] { return Lesson() == "FinishedInstructions"; }, 120));
    // The run is already over when this last lesson begins; the rest is the hero's way home.
    EXPECT_FALSE(GameplayManager::Inst->GameInProgress);
    EXPECT_TRUE(GameplayManager::Inst->Succeeded) << "the tutorial run ends as won";
    EXPECT_TRUE(RunUntil([] { return engine::Time::Scale() == 1; }, 120)) << "and time runs on";
    // The victory run: from the air over the last enemy, along the guides, home to wait.
    EXPECT_TRUE(RunUntil([this] { return TheHero().AutoPilot.Current() == &TheHero().AutoPilot.Waiting; }, 600));
}

TEST_F(TutorialRunTest, GesturesTheLessonDoesNotAskForChangeNothing) {
    TutorialManager& m = *Manager();
    const Vec2 start = TheHero().BodyPosition();
    // Sent during the opening lesson, which asks for no gesture, so neither the dash nor the throw
    // may happen.
    Hold(start + Vec2{10, 5});
    Tap(start + Vec2{10, 0});
    EXPECT_EQ(TheHero().CurrentState(), &TheHero().Running) << "the hero ignores the input";
    EXPECT_EQ(TheHero().ThrowingAttempts.Remaining(), 5);

    PlayTo("KunaiPractice");
    const Vec2 target = At(m.FirstKunaiTarget);
    // Together with the next tap this brackets the distance a lesson accepts: 2.5 units from the
    // marker is refused, 1.5 is taken.
    Tap(target + Vec2{2.5f, 0});
    EXPECT_EQ(engine::Time::Scale(), 0) << "2.5 units off the marker";
    EXPECT_NE(TheHero().CurrentState(), &TheHero().Throwing);
    Tap(target + Vec2{0, 1.5f});
    EXPECT_EQ(TheHero().CurrentState(), &TheHero().Throwing) << "1.5 units off throws";
    EXPECT_TRUE(m.KunaiPractice.KunaiThrown());
    // The same marker again, while the first throw is under way. An empty target list shows that
    // no second throw was queued.
    Tap(target);
    EXPECT_EQ(TheHero().ThrowingAttempts.Targets.size(), 0u) << "one throw is the lesson";
    ASSERT_TRUE(RunUntil([&] { return Lesson() == "KunaiCounterInfo"; }, 120));
    Tap({0, 0});

    // The lesson has begun but time is still running: the hero has not reached the point where it
    // asks for the dash.
    Hold(At(m.DashTargets[0]));
    EXPECT_NE(TheHero().CurrentState(), &TheHero().Dashing) << "before the guide point";
    ASSERT_TRUE(Waits());
    Tap(At(m.DashTargets[0]));
    EXPECT_EQ(m.DashingInstruction.DashIndex(), 0) << "a tap while a dash is awaited";
    EXPECT_EQ(engine::Time::Scale(), 0);

    // The first dash is still awaited here, so PlayTo can pick the lesson up at its first gesture.
    PlayTo("AttemptingToDashAtShieldEnemy");
    ASSERT_TRUE(Waits());
    Tap({0, 0});
    EXPECT_EQ(Lesson(), "AttemptingToDashAtShieldEnemy") << "a tap before the hit";
}

TEST_F(TutorialRunTest, ALessonThrowThatCannotKillAsksForTheTapAgainWithTheKunaiBack) {
    TutorialManager& m = *Manager();
    // No kunai in hand: the accepted tap never becomes a throw.
    PlayTo("KunaiPractice");
    ASSERT_TRUE(Waits());
    while (TheHero().ThrowingAttempts.Available()) TheHero().ThrowingAttempts.Use();
    Tap(At(m.FirstKunaiTarget));
    // Two frames are enough for the lesson to notice that its accepted tap led to no throw, hand
    // over one kunai and wait again.
    game.Frames(2);
    EXPECT_FALSE(m.KunaiPractice.KunaiThrown()) << "asked for again";
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_TRUE(m.FirstKunaiTarget->ActiveSelf());
    EXPECT_EQ(TheHero().ThrowingAttempts.Remaining(), 1) << "with a kunai to throw";
    Tap(At(m.FirstKunaiTarget));
    ASSERT_TRUE(RunUntil([&] { return Lesson() == "KunaiCounterInfo"; }, 120));

    // The retry above used up the one kunai given back, so the supply is filled before the misses
    // that follow.
    TheHero().ThrowingAttempts.Reset(TutorialManager::Kunai);
    // The finishing throw, accepted 1.8 units off the last enemy: over its head, and low into
    // the ground, where it bounces off.
    PlayTo("EscapingEnemyRange");
    ASSERT_TRUE(Waits());
    Hold(At(m.RecoveryDash));
    ASSERT_TRUE(Waits());
    // The offsets are about 1.84 and 1.80 units long, near enough to the marker to be accepted and
    // far enough to miss the enemy.
    for (const Vec2 off : {Vec2{1.3f, 1.3f}, Vec2{-1, -1.5f}}) {
        // Taken afresh for each miss: the throw costs one kunai and the lesson returns it, so the
        // count must end where it began.
        const int kunai = TheHero().ThrowingAttempts.Remaining();
        Tap(At(m.TapFinisher) + off);
        ASSERT_TRUE(m.EscapingEnemyRange.ThrowDone()) << off.x << ": the tap is accepted";
        // ThrowDone turns true with the accepted tap and false again once the lesson gives that
        // throw up, which makes it the sign to look for.
        ASSERT_TRUE(RunUntil([&] { return !m.EscapingEnemyRange.ThrowDone(); }, 300))
            << off.x << ": the lesson waits for a kill that cannot come";
        EXPECT_EQ(Lesson(), "EscapingEnemyRange");
        EXPECT_EQ(engine::Time::Scale(), 0);
        EXPECT_TRUE(m.TapFinisher->ActiveSelf());
        EXPECT_EQ(TheHero().ThrowingAttempts.Remaining(), kunai) << "the missed kunai comes back";
    }
    Tap(At(m.TapFinisher));
    EXPECT_TRUE(RunUntil([&] { return Lesson() == "FinishedInstructions"; }, 120));
}

TEST_F(TutorialRunTest, ALostRunLeavesNothingWaitingAndTheNextRunGetsAFreshPlatform) {
    TutorialManager* first = Manager();
    PlayTo("KunaiPractice");
    ASSERT_TRUE(Waits());
    // Ended while time is stopped. The lesson has to set the scale back to 1 on its way out, or
    // the hero could never run home.
    GameplayManager::Inst->EndGame(false);  // e.g. quit from the pause menu
    EXPECT_EQ(Lesson(), "TutorialFinished");
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(first->Instructions);
    // A handle, because it turns false when its entity is destroyed; the raw pointer in first
    // could not be asked once the platform is gone. It is taken now, while the manager still
    // exists.
    const engine::Handle<engine::Entity> platform = first->GetEntity().Parent();

    // The hero must be home and waiting before the next run is started.
    ASSERT_TRUE(RunUntil([] { return Hero::Inst->AutoPilot.Current() == &Hero::Inst->AutoPilot.Waiting; }, 1200));
    GameplayManager::Inst->StartTutorial();
    game.Frames(2);
    EXPECT_FALSE(platform) << "the old platform is thrown away, never reused";
    ASSERT_TRUE(RunUntil([this] { return Manager() != nullptr; }, 10));
    EXPECT_EQ(Lesson(), "Starter");
}

TEST_F(TutorialRunTest, AfterTheRunTheSkillLessonComesOnlyWhileStealIsNotBought) {
    PlayTo("FinishedInstructions");
    TutorialManager& m = *Manager();
    // Called by hand in place of the run home and the menu's fade, so the choice of the next
    // lesson is tested alone.
    m.FinishedInstructions.StartMenuReady();
    EXPECT_EQ(Lesson(), "SkillUsage");

    Skills::Inst->OverrideBought({"Steal"}, false);  // the tutorial replayed after the purchase
    // Enters the finished lesson again, so that the same call can be made a second time with Steal
    // now bought.
    m.FinishedInstructions.Start();
    m.FinishedInstructions.StartMenuReady();
    EXPECT_EQ(Lesson(), "TutorialFinished");
}

// The attract show starts the game without a play; a play begun after it takes touches as
// any play does: a tutorial's are the lessons' alone (a touch on a marker spends one dash, never
// two), and a level's count only once it has started.
class TutorialAfterTheShowTest : public ScratchFolder {
protected:
    void BeginTheShow() {
        // A returning player: the start menu, not the lessons, comes up at launch.
        ASSERT_EQ(game.Start(data.string(), {"--frames", "100000", "--skills", "Steal"}), "");
        game.Frames(120);
        ASSERT_NE(PresentationMode::Inst, nullptr);
        PresentationMode::Inst->Begin();
        game.Frames(2);
        ASSERT_NE(GameplayManager::Inst, nullptr);
        // Both tests rest on this: the show is running and no play has begun.
        ASSERT_FALSE(GameplayManager::Inst->GameInProgress);
    }
    apptest::LiveGame game;
};

TEST_F(TutorialAfterTheShowTest, ALevelBeingPreparedTakesNoTouch) {
    BeginTheShow();
    // Prepared but not followed by StartGame, which leaves the level waiting as it does behind the
    // goal popup.
    GameplayManager::Inst->PrepGame(false);
    game.Frames(2);
    Hero& hero = *Hero::Inst;
    InputHandler::Inst->OnHold.Raise(hero.BodyPosition() + Vec2{10, 5});
    game.Frames(1);
    EXPECT_NE(hero.CurrentState(), &hero.Dashing) << "the play has not started";
}

TEST_F(TutorialAfterTheShowTest, ALessonTouchIsTheLessonsAlone) {
    BeginTheShow();
    GameplayManager::Inst->StartTutorial();
    game.Frames(2);
    Hero& hero = *Hero::Inst;
    // Counted before the touch, because a dash could be spent without the hero being seen in the
    // Dashing state a frame later.
    const int dashes = hero.HealthAndDashes->Dashes().Remaining();
    InputHandler::Inst->OnHold.Raise(hero.BodyPosition() + Vec2{10, 5});
    game.Frames(1);
    EXPECT_NE(hero.CurrentState(), &hero.Dashing) << "the lessons decide which touches count";
    EXPECT_EQ(hero.HealthAndDashes->Dashes().Remaining(), dashes);
}

}  // namespace
