// The enemy actor: damage with the combo bonus, one blow per instant, the two class-wide
// events, the fall, the pool handing a fresh enemy out again, the end of a won play and the
// attack that follows noticing the hero.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/FaceHero.h"
#include "game/ui/OnScreenCounter.h"

namespace {

// Follows one enemy at a time through its life: spawned from the pool, struck, dying, put away and
// handed out again. Blows are dealt by calling TakeDamage directly; their effect is read from the
// health bar, the state name and an EventLog that subscribes to the class-wide events. The level
// is set before each spawn because an enemy's health follows from it. Tests that loop put their
// enemy away and run a frame before the next pass, so that the pool can reuse it.
class EnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Stops here when the base set-up failed fatally, since Build relies on the templates
        // registered there.
        if (HasFatalFailure()) return;
        // Built without the hero, so nothing in the scene is noticed unless a test makes a Target
        // and reports it.
        Build();
    }
    /// Every collider of the enemy but its feet, which stay solid whatever happens.
    static std::vector<engine::Collider*> Switched(enemy::Enemy& e) {
        std::vector<engine::Collider*> all, out;
        // The true asks for inactive children as well, so a part that is switched off is not
        // quietly left out of the list.
        e.GetEntity().GetComponentsInChildren(all, true);
        for (engine::Collider* c : all)
            if (c->GetEntity().Name() != "Feet") out.push_back(c);
        return out;
    }
    static bool AllOn(const std::vector<engine::Collider*>& cs) {
        for (engine::Collider* c : cs)
            if (!c->Enabled()) return false;
        // An empty list is neither all on nor all off. Otherwise an enemy that had lost its
        // colliders would pass both checks.
        return !cs.empty();
    }
    static bool AllOff(const std::vector<engine::Collider*>& cs) {
        for (engine::Collider* c : cs)
            if (c->Enabled()) return false;
        return !cs.empty();
    }
};

TEST_F(EnemyTest, TheComboBonusStrengthensEachBlowByAFifthPerKill) {
    struct Case {
        int level, kills;
        float blow;
        float recorded;
        int healthLeft;  // of 7 × level + 20
        bool killed;
    };
    // The blow is multiplied by 1 + 0.2 × kills: 37.5 × 1.2 = 45 and 10 × 2 = 20. Health at level
    // 20 is 7 × 20 + 20 = 160, so two kills make 52.5, of which 52 is taken, leaving 108.
    const Case cases[] = {
        {1, 0, 50, 50, 0, true},            // a kunai kills a level-1 enemy (27 health) outright
        {20, 1, 37.5f, 45, 115, false},     // 160 − 45
        {20, 2, 37.5f, 52.5f, 108, false},  // 52.5 takes 52: truncated, not rounded
        {20, 5, 10, 20, 140, false},        // five kills double it
        {20, 0, 0.5f, 0.5f, 160, false},    // under one point: a hit that takes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.kills << " kills");
        Level::Inst->Current = c.level;
        ComboCounter::Inst->KillCount = c.kills;
        enemy::Enemy* e = Spawn(content::GroundFighter);
        Frames(1);
        // Made anew in each pass, so its entries belong to this enemy alone.
        EventLog log;
        EXPECT_TRUE(e->TakeDamage(c.blow, DamageType::Projectile, DamageSpot::Body));
        // The recorded amount keeps its fraction and is not cut down to the health that was left:
        // the level-1 enemy records 50 though it had only 27.
        EXPECT_FLOAT_EQ(e->DamagedAmount, c.recorded);
        EXPECT_EQ(e->HealthBar->Health, c.healthLeft);
        // Fatal on purpose: the entries are read by index just below, and a short log would be
        // read past its end.
        ASSERT_EQ(log.Seen.size(), c.killed ? 2u : 1u);
        EXPECT_EQ(log.Seen[0].What, "damaged");
        if (c.killed) {
            EXPECT_EQ(log.Seen[1].What, "killed") << "the kill follows its own hit";
            EXPECT_EQ(StateOf(*e), "Dying") << "observers find the enemy already falling";
        }
        e->Disable();
        Frames(1);
    }
    ComboCounter::Inst->KillCount = 0;
}

TEST_F(EnemyTest, OnlyDivesAndProjectilesCountTwiceInOneInstant) {
    struct Case {
        DamageType type;
        bool secondCounts;
    };
    // The first four types count once per instant and the last two every time. The same type is
    // used for both blows, so the table says nothing about two different types in one instant.
    const Case cases[] = {{DamageType::Tornado, false},       {DamageType::Dash, false},
                          {DamageType::FireflyCharge, false}, {DamageType::FireflyLink, false},
                          {DamageType::Projectile, true},     {DamageType::Dive, true}};
    // 7 × 30 + 20 = 230. Blows of 10 leave 210 when both count and 220 when the second is refused.
    Level::Inst->Current = 30;  // 230 health: nobody dies of two blows
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        enemy::Enemy* e = Spawn(content::GroundFighter);
        Frames(1);
        EventLog log;
        EXPECT_TRUE(e->TakeDamage(10, c.type, DamageSpot::Overall));
        EXPECT_EQ(e->TakeDamage(10, c.type, DamageSpot::Overall), c.secondCounts);
        EXPECT_EQ(log.Seen.size(), c.secondCounts ? 2u : 1u) << "a refused blow raises nothing";
        EXPECT_EQ(e->HealthBar->Health, c.secondCounts ? 210 : 220);
        // One frame is all that separates two instants; without it the third blow would be refused
        // like the second.
        Frames(1);
        EXPECT_TRUE(e->TakeDamage(10, c.type, DamageSpot::Overall)) << "the next instant counts";
        e->Disable();
        Frames(1);
    }
}

TEST_F(EnemyTest, ACorpseRefusesEveryBlowSoItIsNeverKilledTwice) {
    enemy::Enemy* e = Spawn(content::GroundFighter);
    Frames(1);
    EventLog log;
    // Well over the 27 health of level 1, so this single blow kills.
    ASSERT_TRUE(e->TakeDamage(100, DamageType::Dash, DamageSpot::Body));
    // Moves on to a new instant, so the refusals below come from the enemy being dead and not from
    // the rule of one blow per instant. Projectiles and dives, which are exempt from that rule,
    // are tried for the same reason.
    Frames(1);
    for (DamageType t : {DamageType::Projectile, DamageType::Dive, DamageType::Dash})
        EXPECT_FALSE(e->TakeDamage(100, t, DamageSpot::Body));
    EXPECT_EQ(log.Seen.size(), 2u) << "one hit, one kill";
}

TEST_F(EnemyTest, BrokenAmountsTakeNothingAndCrashNothing) {
    enemy::Enemy* e = Spawn(content::GroundFighter);
    Frames(1);
    // Each of these is accepted as a hit, so true is returned, yet the health stays at 27. A
    // negative amount must not heal, and a NaN must not reach the health.
    for (float amount : {std::nanf(""), -50.0f, 0.0f}) {
        EXPECT_TRUE(e->TakeDamage(amount, DamageType::Projectile, DamageSpot::Body));
        EXPECT_EQ(e->HealthBar->Health, 27);
    }
    // Far beyond what an int can hold, so the amount has to be limited before it becomes a whole
    // number. The health must end at exactly 0, not at some wrapped value.
    EXPECT_TRUE(e->TakeDamage(1e30f, DamageType::Projectile, DamageSpot::Body));
    EXPECT_EQ(e->HealthBar->Health, 0);
}

TEST_F(EnemyTest, InTheTutorialEveryEnemyFallsToOneBlow) {
    // Started before the spawn, since the initial health is settled when the enemy comes out of
    // the pool. A shield bearer is used to show that no kind is exempt.
    gm->StartTutorial();
    enemy::Enemy* e = Spawn(content::GroundShooterShield);
    Frames(1);
    EXPECT_EQ(e->HealthBar->InitialHealth, 1);
    EXPECT_TRUE(e->TakeDamage(1, DamageType::Dash, DamageSpot::Body));
    EXPECT_EQ(StateOf(*e), "Dying");
    gm->EndGame(false);
}

TEST_F(EnemyTest, ADeadEnemyStopsBlockingAtOnceFadesAndIsBackInThePoolWithinASecond) {
    enemy::Enemy* e = Spawn(content::GroundFighterShield);
    Frames(30);  // standing on the ground
    // Gathered while the enemy is alive, so the same colliders are looked at before and after the
    // switch.
    const std::vector<engine::Collider*> switched = Switched(*e);
    auto* counter = e->GetEntity().GetComponent<OnScreenCounter>();
    ASSERT_TRUE(e->TakeDamage(100, DamageType::Dash, DamageSpot::Body));
    // Three frames are 0.05 s after death; the four that follow make seven, about 0.117 s. The two
    // checks thus sit closely on either side of the tenth of a second at which the colliders go
    // off.
    Frames(3);
    EXPECT_TRUE(AllOn(switched)) << "still there for the first tenth of a second";
    Frames(4);
    EXPECT_TRUE(AllOff(switched)) << "no longer blocks, detects or is struck";
    EXPECT_FALSE(counter->Enabled()) << "a falling enemy is no enemy on screen";
    // The feet stay on throughout the fall; without them the body would sink through the ground
    // while it fades.
    EXPECT_TRUE(e->GetEntity().FindChild("Feet")->GetComponent<engine::Collider>()->Enabled());
    // About 0.52 s after death, in the middle of the fade. The wide bounds ask only that it is
    // neither whole nor gone.
    Seconds(0.4f);
    const float alpha = e->GetEntity().GetComponent<engine::SpriteRenderer>()->Color.a;
    EXPECT_GT(alpha, 0.1f);
    EXPECT_LT(alpha, 0.9f);
    // Brings the total to 58 frames, about 0.97 s, a little past the 0.85 s at which the enemy
    // goes back to the pool.
    Seconds(0.45f);
    EXPECT_FALSE(e->GetEntity().ActiveSelf()) << "about 0.85 s after death it is put away";
    EXPECT_NEAR(e->GetEntity().Position().y, 0, 0.3f) << "its feet held it on the ground";
}

TEST_F(EnemyTest, OnlyThoseWithoutAShieldAreFlungByTheirDeath) {
    for (const char* kind : {content::GroundFighter, content::GroundFighterShield}) {
        SCOPED_TRACE(kind);
        enemy::Enemy* e = Spawn(kind);
        Frames(30);
        // Taken after half a second of standing, so settling on the ground is not mistaken for a
        // fling.
        const float x = e->BodyPosition().x;
        ASSERT_TRUE(e->TakeDamage(100, DamageType::Dash, DamageSpot::Body));
        Frames(10);
        if (e->Shielder)
            EXPECT_NEAR(e->BodyPosition().x, x, 0.05f) << "a shield bearer drops where it stood";
        else
            EXPECT_GT(e->BodyPosition().x, x + 0.5f) << "flung the way the hero looks (right)";
        // Lets the death run to its end, so the first body is back in the pool before the next
        // kind is spawned in the same place.
        Seconds(1);
    }
}

TEST_F(EnemyTest, ThePoolHandsOutAFreshEnemyIdleWholeDrawnAndSolid) {
    for (const char* kind : {content::GroundFighterShield, content::FlyingShooter}) {
        SCOPED_TRACE(kind);
        enemy::Enemy* e = Spawn(kind, {0, 6});
        Frames(20);
        // Read in the first life and compared in the second, because the right value differs
        // between kinds: a flyer has none.
        const float gravity = e->Rb->GravityScale();
        ASSERT_TRUE(e->TakeDamage(1000, DamageType::Dash, DamageSpot::Body));
        // Longer than the whole death, so the enemy returns to the pool by itself instead of being
        // disabled by the test.
        Seconds(1.2f);
        ASSERT_FALSE(e->GetEntity().ActiveSelf());
        // Changed between the two lives: 7 × 8 + 20 = 76, where level 1 would give 27. A health
        // carried over from the first life would show at once.
        Level::Inst->Current = 8;  // a new life belongs to the level now played
        Frames(1);
        enemy::Enemy* again = Spawn(kind, {40, 6});
        // Fatal, because everything below reads e and would say nothing about reuse if the pool
        // had handed out another body.
        ASSERT_EQ(again, e) << "the pool reuses the body it got back";
        Frames(1);
        EXPECT_EQ(StateOf(*e), e->Flyer ? "Flying" : "Standing");
        EXPECT_EQ(e->HealthBar->Health, 76);
        EXPECT_EQ(e->HealthBar->InitialHealth, 76);
        EXPECT_FLOAT_EQ(e->HealthBar->Progress(), 1);
        EXPECT_FLOAT_EQ(e->GetEntity().GetComponent<engine::SpriteRenderer>()->Color.a, 1);
        EXPECT_TRUE(AllOn(Switched(*e)));
        EXPECT_TRUE(e->GetEntity().GetComponent<OnScreenCounter>()->Enabled());
        EXPECT_TRUE(e->GetEntity().GetComponent<FaceHero>()->Enabled());
        EXPECT_FLOAT_EQ(e->Rb->GravityScale(), gravity);
        EXPECT_EQ(e->Rb->Velocity().x, 0) << "no fling left over from its last death";
        e->Disable();
        Level::Inst->Current = 1;
        Frames(1);
    }
}

TEST_F(EnemyTest, AWonPlayFellsEveryStandingEnemySilentlyALostOneFellsNone) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // A play has to be prepared and started again in each pass, since the one before it was
        // ended.
        gm->PrepGame(false);
        gm->StartGame();
        enemy::Enemy* a = Spawn(content::GroundFighter, {0, 0.05f});
        enemy::Enemy* b = Spawn(content::FlyingFighter, {10, 6});
        enemy::Enemy* resting = Spawn(content::GroundShooter, {20, 0.05f});
        // Its state keeps the name Standing while it rests in the pool, which is how the check
        // below can tell that the won play did not fell it.
        resting->Disable();  // in the pool when the play ends
        Frames(5);
        // Subscribed just before the end of the play, so whatever it holds was raised by EndGame.
        EventLog log;
        gm->EndGame(won);
        EXPECT_TRUE(log.Seen.empty()) << "no hit and no kill is reported";
        for (enemy::Enemy* e : {a, b}) {
            EXPECT_EQ(StateOf(*e), won ? "Dying" : (e->Flyer ? "Flying" : "Standing"));
            // A won play empties the health bar although no blow was recorded; a lost one leaves
            // the 27 of level 1 untouched.
            EXPECT_EQ(e->HealthBar->Health, won ? 0 : 27);
        }
        EXPECT_EQ(StateOf(*resting), "Standing") << "an enemy in the pool is left alone";
        Seconds(1.2f);
        // After a won play both have already gone by themselves; after a lost one they still stand
        // and must be put away here.
        a->Disable();
        b->Disable();
        Frames(1);
    }
}

TEST_F(EnemyTest, TheAttackFollowsTheLevelsDelayAndLeavingBeforeItCancelsIt) {
    struct Case {
        int level;
        float leaveAfter;  // seconds in range; below 0: stays
        bool attacks;
        float attackAt;  // seconds after entering
    };
    // The delay is 0.5 × (1 − level / 30) s: 29 frames at level 1, 15 at level 15 and none at
    // level 30. The last row leaves after 12 frames, well before the 29th, so no attack may
    // follow.
    const Case cases[] = {
        {1, -1, true, 0.5f * (1 - 1.0f / 30)},
        {15, -1, true, 0.25f},
        {30, -1, true, 0},
        {1, 0.2f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " leaving " << c.leaveAfter);
        Level::Inst->Current = c.level;
        enemy::Enemy* e = Spawn(content::GroundFighter, {0, 0.05f});
        Frames(20);
        Target* t = MakeTarget({200, 1.6f});
        auto* collider = t->GetEntity().GetComponent<engine::Collider>();
        // Reported by hand because the target stands 200 units away; entry and exit then happen
        // exactly when the loop says so.
        e->Detection->OnTriggerEnter(*collider);
        int frames = 0;
        int attackedAt = -1;
        for (; frames < 60; ++frames) {
            if (c.leaveAfter >= 0 && frames == static_cast<int>(c.leaveAfter * 60))
                e->Detection->OnTriggerExit(*collider);
            // Looked at before the frame is run, so the number recorded is the count of frames
            // passed since the entry; 0 means the attack began at once. Only the first sighting is
            // kept.
            if (StateOf(*e) == "Slashing" && attackedAt < 0) attackedAt = frames;
            Frames(1);
        }
        if (c.attacks)
            EXPECT_NEAR(attackedAt, c.attackAt * 60, 1.5);
        else
            EXPECT_EQ(attackedAt, -1) << "the pending attack was cancelled";
        e->Disable();
        t->GetEntity().SetActive(false);
        Frames(2);
    }
}

TEST_F(EnemyTest, AnAttackDueAsTheEnemyIsPutAwayDoesNotFallOnItsNextLife) {
    enemy::Enemy* e = Spawn(content::GroundFighter, {0, 0.05f});
    Frames(5);
    Target* t = MakeTarget({200, 1.6f});
    e->Detection->OnTriggerEnter(*t->GetEntity().GetComponent<engine::Collider>());
    // Five of the 29 frames of delay have passed, so the attack is still pending when the enemy is
    // put away.
    Frames(5);
    e->Disable();
    Frames(1);
    // The test means something only if the same body comes back, as a pending attack would belong
    // to it.
    ASSERT_EQ(Spawn(content::GroundFighter, {50, 0.05f}), e);
    // Sixty frames, more than twice the whole delay, so a leftover attack would have had time to
    // start.
    Seconds(1);
    EXPECT_EQ(StateOf(*e), "Standing");
}

}  // namespace
