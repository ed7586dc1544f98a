// The swipe moves and the shadow clone in the running game, headless, with every skill: a player's
// fingers on the screen (holds and swipes through the game's own touch input, aimed at points
// about the hero), and what the game shows of it in its state dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LiveGame.h"
#include "app/StateDump.h"
#include "content/EnemyContent.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/ComboCounter.h"
#include "game/combat/ShadowClone.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/HealthBar.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"

namespace {

using engine::Vec2;

/// One blow an enemy accepted, as the class-wide event told it.
struct Blow {
    // Compared as an address by BlowsOn, never followed through the log.
    const enemy::Enemy* Target;
    DamageType Type;
    float Amount;
    // Engine frame at the time of the event, so the difference between two blows is a delay in
    // frames.
    long Frame;
    // Read with the blow already taken off: in the clone test 76 has become 26. An enemy without a
    // health bar also gives 0.
    int HealthLeft;
};

// Begin has to come first: it starts the run, fetches the hero and subscribes the blow log. Hold
// and Swipe then push touches into the engine's input and step frames themselves, and the tests
// read the outcome from the hero's state name, a fresh state dump or the logged blows.
class MovesScriptTest : public ScratchFolder {
protected:
    void Begin(std::vector<const char*> extra = {}) {
        std::vector<const char*> args = {"--frames", "20000", "--size",   "1600x900",
                                         "--start",  "level", "--skills", "all"};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_EQ(game.Start(data.string(), args), "");
        // At most 600 frames of waiting, so a run that never begins fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 600 && !InPlay(); ++i) game.Frames(1);
        ASSERT_TRUE(InPlay());
        game.Frames(30);
        hero = Hero::Inst;
        // Blows are logged from here on; those struck during the frames above are not in the log.
        blows = enemy::Enemy::OnAnyDamaged().SubscribeScoped([this](enemy::Enemy& e) {
            log.push_back({&e, e.DamagedBy, e.DamagedAmount, engine::Time::Frame(),
                           e.HealthBar ? e.HealthBar->Health : 0});
        });
    }
    static bool InPlay() { return GameplayManager::Inst && GameplayManager::Inst->GameInProgress; }
    nlohmann::json HeroDump() const { return velmora::StateDump::Snapshot()["hero"]; }
    std::string State() const { return hero->CurrentState()->Name(); }

    // The answer holds for the camera as it stands now; the world point is taken at depth 0.
    static Vec2 OnScreen(Vec2 world) {
        return engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    /// A finger held on a world point until the game takes it for a hold.
    void Hold(Vec2 world, int frames = 12) {
        // Worked out once, so the finger rests on this pixel even when the camera moves during the
        // hold.
        const Vec2 at = OnScreen(world);
        // A new finger id for each gesture, the first being 501, so no touch is taken for the
        // continuation of an earlier one.
        const int f = ++finger;
        engine::Input::Push(engine::InputEvent::TouchAt(f, engine::TouchPhase::Began, at));
        game.Frames(frames);
        // No frame is stepped after the lift; it is left to the next frame the caller runs.
        engine::Input::Push(engine::InputEvent::TouchAt(f, engine::TouchPhase::Ended, at));
    }
    /// A quick flick across the middle of the screen, `by` pixels (y up).
    void Swipe(Vec2 by) {
        const Vec2 from{static_cast<float>(engine::Screen::Width()) / 2,
                        static_cast<float>(engine::Screen::Height()) / 2};
        const int f = ++finger;
        engine::Input::Push(engine::InputEvent::TouchAt(f, engine::TouchPhase::Began, from));
        // Four equal moves, a frame before each: a swipe of 200 pixels down passes 50, 100, 150
        // and 200. With the frames around the lift, a swipe takes six frames, so the caller sees
        // the state after the release.
        for (int k = 1; k <= 4; ++k) {
            game.Frames(1);
            engine::Input::Push(
                engine::InputEvent::TouchAt(f, engine::TouchPhase::Moved, from + by * (k / 4.0f)));
        }
        game.Frames(1);
        engine::Input::Push(engine::InputEvent::TouchAt(f, engine::TouchPhase::Ended, from + by));
        game.Frames(1);
    }
    /// Holds up and ahead of the hero until every dash since the landing is spent.
    void SpendEveryDash() {
        // Eight tries at most, in case a hold spends nothing; the aim is taken anew from where the
        // body is each time.
        for (int i = 0; i < 8 && hero->HealthAndDashes->CanDash(); ++i)
            Hold(hero->BodyPosition() + Vec2{5, 4});
    }
    enemy::Enemy* EnemyNear(Vec2 offset, const char* kind = content::FlyingShooter) {
        // A kind the scene has no template for gives null, which the tests assert against before
        // use.
        engine::Template* tpl = game.Runner().GetScene().FindTemplate(kind);
        return tpl ? Cacher::Inst->Reuse<enemy::Enemy>(
                         tpl, engine::Vec3(hero->BodyPosition() + offset), 0, nullptr)
                   : nullptr;
    }
    std::vector<Blow> BlowsOn(const enemy::Enemy* e) const {
        std::vector<Blow> out;
        // The order of the log is kept, so the first entry is the earliest blow.
        for (const Blow& b : log)
            if (b.Target == e) out.push_back(b);
        return out;
    }

    apptest::LiveGame game;
    Hero* hero = nullptr;
    int finger = 500;
    std::vector<Blow> log;
    // Declared last and so destroyed first: the subscription ends while the log it writes to and
    // the game are still there.
    engine::Subscription blows;
};

TEST_F(MovesScriptTest, ASwipeDownAfterTheLastDashDivesAndSetsOffOneBlastPerFirefly) {
    Begin();
    // The number of blasts expected below. Four dashes mean three fireflies here, hence three
    // blasts.
    const int fireflies = hero->HealthAndDashes->FireflyCount();
    EXPECT_EQ(HeroDump()["dashes"], fireflies + 1) << "four dashes with every skill";
    SpendEveryDash();
    ASSERT_EQ(HeroDump()["dashes"], 0);
    // The last hold's lift is still unread when SpendEveryDash returns; these frames let it
    // through and the dash play on before the charge is looked at.
    game.Frames(10);
    ASSERT_TRUE(HeroDump()["charged"]);
    Swipe({0, -200});
    std::vector<std::string> seen;
    int blasts = 0;
    for (int i = 0; i < 120 && State() != "Running"; ++i) {
        game.Frames(1);
        // Each state is noted once per stretch, so the first two entries give the order of the
        // dive however long each lasts.
        if (seen.empty() || seen.back() != State()) seen.push_back(State());
        // Counting stops at the first frame that shows any blast, so the same ones are not added
        // again on later frames.
        if (State() == "DivingWait" && blasts == 0) {
            std::vector<BombBlaster*> found;
            for (engine::Entity* root : game.Runner().GetScene().Roots())
                root->GetComponentsInChildren(found);
            // Blasters that are switched off or belong to another kind of damage are left out.
            for (BombBlaster* b : found)
                blasts += b->IsActiveAndEnabled() && b->Type() == DamageType::Dive ? 1 : 0;
        }
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Diving");
    EXPECT_EQ(seen[1], "DivingWait");
    EXPECT_EQ(blasts, fireflies);
    EXPECT_FALSE(HeroDump()["charged"]);
}

TEST_F(MovesScriptTest, ASwipeUpWhileChargedStrikesEveryEnemyInReachAndNoneBeyond) {
    Begin({"--level", "8"});
    SpendEveryDash();
    game.Frames(10);
    ASSERT_TRUE(HeroDump()["charged"]);
    // Placed only after the dashes are spent, so that none of those dashes can strike them, and
    // about the place the hero has reached: some 3.2 and 4.5 units away, against 24 for the one
    // beyond.
    enemy::Enemy* nearby[] = {EnemyNear({3, 1}), EnemyNear({-4, -2})};
    enemy::Enemy* beyond = EnemyNear({24, 0});
    for (enemy::Enemy* e : nearby) ASSERT_NE(e, nullptr);
    ASSERT_NE(beyond, nullptr);
    game.Frames(1);
    Swipe({0, 200});
    EXPECT_EQ(State(), "TornadoSlashing");
    EXPECT_EQ(HeroDump()["tornadoes"], 0);
    for (int i = 0; i < 120 && State() == "TornadoSlashing"; ++i) game.Frames(1);
    for (enemy::Enemy* e : nearby) {
        const std::vector<Blow> taken = BlowsOn(e);
        // One blow each, although the move lasts many frames.
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].Type, DamageType::Tornado);
        EXPECT_GE(taken[0].Amount, HeroDamage::Tornado);
    }
    EXPECT_TRUE(BlowsOn(beyond).empty());
}

TEST_F(MovesScriptTest, InTheAirTwoSidewaysSwipesDodgeAndAThirdWaitsForTheLanding) {
    Begin();
    // Two steep dashes gain the height needed for three swipes before the landing; the check after
    // the loop confirms that it was enough.
    Hold(hero->BodyPosition() + Vec2{4, 14});
    Hold(hero->BodyPosition() + Vec2{2, 12});
    ASSERT_FALSE(hero->Footing->OnGround);
    EXPECT_EQ(HeroDump()["dodges"], 2);
    const int lives = hero->HealthAndDashes->FireflyCount();
    std::vector<std::string> after;
    for (Vec2 way : {Vec2{300, 0}, Vec2{-300, 0}, Vec2{300, 0}}) {
        Swipe(way);
        // Noted right after the swipe, before waiting for the dodge to end, so the next swipe does
        // not fall into a dodge still running. The third finds the count at 0 and leaves the hero
        // falling.
        after.push_back(State());
        for (int i = 0; i < 30 && State() == "Dodging"; ++i) game.Frames(1);
    }
    ASSERT_FALSE(hero->Footing->OnGround) << "all three before the landing";
    EXPECT_EQ(hero->HealthAndDashes->FireflyCount(), lives) << "no hit in between";
    EXPECT_EQ(after, (std::vector<std::string>{"Dodging", "Dodging", "Falling"}));
    EXPECT_EQ(HeroDump()["dodges"], 0);
    for (int i = 0; i < 240 && State() != "Running"; ++i) game.Frames(1);
    EXPECT_EQ(HeroDump()["dodges"], 2);
    Swipe({300, 0});
    EXPECT_EQ(State(), "Dodging") << "the landing gives both back";
}

TEST_F(MovesScriptTest, TheCloneStrikesADashedEnemyAgainNineFramesLaterWithTheSameDamage) {
    Begin({"--level", "8"});
    // Taken from the pool as the clone buff takes it.
    ShadowClone* clone = Cacher::Inst->Reuse<ShadowClone>(
        game.Runner().GetScene().FindTemplate(ShadowClone::TypeName));
    ASSERT_NE(clone, nullptr);
    game.Frames(12);
    EXPECT_EQ(HeroDump()["clone"], (nlohmann::json{{"active", true}, {"delay", 9}}));
    // Its body level with the hero's (a flyer hangs 1.45 above its feet), so the dash's line
    // crosses it wherever the camera has moved on to by the time the hold is taken.
    enemy::Enemy* target = EnemyNear({9, -1.45f});
    ASSERT_NE(target, nullptr);
    game.Frames(2);
    ASSERT_EQ(ComboCounter::Inst->KillCount, 0) << "no combo running";
    // Aimed 4 units past the enemy, so the dash goes through it instead of ending at it.
    Hold(target->GetEntity().Position().xy() + Vec2{4, 0});
    // Leaves ample room for the clone's blow nine frames after the dash, and for a third blow to
    // show up if there were one.
    game.Frames(30);
    const std::vector<Blow> taken = BlowsOn(target);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].Type, DamageType::Dash);
    EXPECT_FLOAT_EQ(taken[0].Amount, HeroDamage::Dash);
    EXPECT_EQ(target->HealthBar->InitialHealth, 76);
    // The dash takes 50 of 76, so the enemy is still alive for the clone to strike.
    EXPECT_EQ(taken[0].HealthLeft, 26) << "it survives the dash";
    EXPECT_EQ(taken[1].Type, DamageType::ShadowClone);
    EXPECT_FLOAT_EQ(taken[1].Amount, taken[0].Amount);
    EXPECT_EQ(taken[1].Frame - taken[0].Frame, 9);
    clone->Disable();
    game.Frames(1);
    EXPECT_EQ(HeroDump()["clone"]["active"], false);
}

}  // namespace
