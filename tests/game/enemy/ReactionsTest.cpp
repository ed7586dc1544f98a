// What the rest of the game sees of the enemies: the bar over each, the count of those on
// screen that holds the camera back and feeds the music, the kunai a dashing hero steals, and
// the firefly that knows when its enemy is finished.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "content/CameraContent.h"
#include "engine/audio/AudioBus.h"
#include "engine/render/RendererComponent.h"
#include "game/enemy/FaceHero.h"
#include "game/fireflies/Firefly.h"
#include "game/ui/OnScreenCounter.h"

namespace {

class ReactionsTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        if (HasFatalFailure()) return;
        Build(true);
    }
};

TEST_F(ReactionsTest, TheBarShowsTheShareOfHealthLeftAndGoesWithTheLastPoint) {
    enemy::Enemy* e = Spawn(content::GroundFighter, {-200, 0.05f});
    Frames(1);
    HealthBar& bar = *e->HealthBar;
    struct Case {
        int setup, reduce, left;
        float progress;
        bool shown;
    };
    for (const Case c : {Case{20, 5, 15, 0.75f, true}, Case{20, 25, 0, 0, false},
                         Case{20, -5, 20, 1, true}, Case{0, 0, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.setup << " less " << c.reduce);
        bar.Setup(c.setup);
        bar.Reduce(c.reduce);
        EXPECT_EQ(bar.Health, c.left);
        EXPECT_FLOAT_EQ(bar.Progress(), c.progress);
        EXPECT_EQ(bar.HasHealthLeft(), c.shown);
        EXPECT_EQ(bar.GetEntity().GetComponent<engine::RendererComponent>()->Visible, c.shown);
        EXPECT_EQ(bar.Frame->Visible, c.shown);
    }
}

TEST_F(ReactionsTest, TheOnScreenCountFollowsEnemiesInAndOutOfViewAndStopsForTheFalling) {
    engine::Entity* cam = content::BuildCamera(scene);
    cam->SetActive(true);
    Seconds(0.2f);  // the view is measured
    ASSERT_EQ(OnScreenCounter::Counter, 0);
    enemy::Enemy* near = Spawn(content::GroundFighter, {10, 0.05f});
    enemy::Enemy* far = Spawn(content::GroundFighter, {400, 0.05f});
    Frames(1);
    EXPECT_EQ(OnScreenCounter::Counter, 1) << "only the one in view";
    EXPECT_FLOAT_EQ(engine::AudioBus::Parameter("EnemyCount"), 1);
    near->Disable();
    EXPECT_EQ(OnScreenCounter::Counter, 0) << "put away: uncounted at once";
    Frames(1);
    ASSERT_EQ(Spawn(content::GroundFighter, {12, 0.05f}), near);
    EXPECT_EQ(OnScreenCounter::Counter, 0);
    Frames(1);
    EXPECT_EQ(OnScreenCounter::Counter, 1) << "counted afresh from its next frame";
    ASSERT_TRUE(near->TakeDamage(100, DamageType::Dash, DamageSpot::Body));
    Seconds(0.2f);
    EXPECT_EQ(OnScreenCounter::Counter, 0) << "a falling enemy is no enemy on screen";
    EXPECT_FLOAT_EQ(engine::AudioBus::Parameter("EnemyCount"), 0);
    far->Disable();
    Frames(1);
    EXPECT_EQ(OnScreenCounter::Counter, 0);
}

TEST_F(ReactionsTest, ADashingHeroStealsKunaiFromWhatItStrikes) {
    Hero& hero = *Hero::Inst;
    struct Case {
        const char* name;
        bool steal, doubleL, dashing;
        int inHand, gained;
    };
    const Case cases[] = {
        {"no skill", false, false, true, 2, 0},
        {"steal, dashing", true, false, true, 2, 1},
        {"double steal", true, true, true, 2, 2},
        {"steal, not dashing", true, true, false, 2, 0},
        {"a full hand stays full", true, true, true, 5, 0},
    };
    gm->PrepGame(false);
    gm->StartGame();
    Frames(30);
    enemy::Enemy* e = Spawn(content::GroundFighter, {-200, 0.05f});
    Level::Inst->Current = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skills::Steal.SetBought(c.steal);
        Skills::DoubleStealL.SetBought(c.doubleL);
        hero.ThrowingAttempts.Reset(5);
        for (int i = c.inHand; i < 5; ++i) hero.ThrowingAttempts.Use();
        Frames(1);
        if (c.dashing) hero.DashEvent(hero.BodyPosition() + engine::Vec2{6, 0});
        ASSERT_EQ(hero.CurrentState()->Name(), std::string(c.dashing ? "Dashing" : "Running"));
        ASSERT_TRUE(e->TakeDamage(1, DamageType::Projectile, DamageSpot::Body));
        EXPECT_EQ(hero.ThrowingAttempts.Remaining(), c.inHand + c.gained);
        Seconds(1);  // the dash is over and the hero runs again
    }
    Skills::Steal.SetBought(false);
    Skills::DoubleStealL.SetBought(false);
}

TEST_F(ReactionsTest, AFireflyKnowsAnEnemyWithNoHealthIsFinishedButNeverASpore) {
    enemy::Enemy* e = Spawn(content::GroundFighter, {-200, 0.05f});
    enemy::EnemySpore* s = SpawnSpore({-250, 6});
    Frames(1);
    EXPECT_FALSE(Firefly::HasNoHealthLeft(*e));
    e->TakeDamage(10, DamageType::FireflyCharge, DamageSpot::Overall);
    EXPECT_FALSE(Firefly::HasNoHealthLeft(*e));
    Frames(1);
    e->TakeDamage(100, DamageType::FireflyCharge, DamageSpot::Overall);
    EXPECT_TRUE(Firefly::HasNoHealthLeft(*e));
    EXPECT_FALSE(Firefly::HasNoHealthLeft(*s));
}

}  // namespace

namespace {

TEST_F(ReactionsTest, ADashStrikesThroughAnEnemyButAShieldInFrontStopsIt) {
    gm->PrepGame(false);
    gm->StartGame();
    Frames(30);
    Hero& hero = *Hero::Inst;
    for (const char* kind : {content::GroundFighter, content::GroundFighterShield}) {
        SCOPED_TRACE(kind);
        const engine::Vec2 at = hero.BodyPosition();
        enemy::Enemy* e = Spawn(kind, {at.x + 8, 0.05f});
        Frames(20);  // it turns to face the hero
        ASSERT_FALSE(e->Facing->FacingRight);
        EventLog log;
        hero.DashEvent(hero.BodyPosition() + engine::Vec2{14, 0});
        Seconds(0.5f);
        EXPECT_EQ(log.Seen.empty(), e->Shielder);
        if (e->Shielder) {
            EXPECT_LT(hero.BodyPosition().x, e->BodyPosition().x) << "stopped at the shield";
        } else {
            EXPECT_EQ(e->DamagedBy, DamageType::Dash);
            EXPECT_GT(hero.BodyPosition().x, e->BodyPosition().x) << "struck through";
        }
        e->Disable();
        Seconds(1);
    }
}

}  // namespace
