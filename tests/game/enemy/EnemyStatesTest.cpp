// The attacks as the real animations drive them: the blade that strikes whoever is in reach
// while it is out, the ground shooter's unaimed toss, the flyer's throw at where the hero was,
// and the flyers' shared bob.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "content/ProjectileContent.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/FaceHero.h"
#include "game/enemy/Flying.h"
#include "game/enemy/Throwing.h"
#include "game/enemy/Tossing.h"

namespace {

// Drives the attack states against the real templates, with a hero in the scene. One test lets
// detection, delay and animation run by themselves; the others call Start on the attack and then
// FrameAction with the words the animation would post, so that nothing depends on frame timing.
// The order matters: Start prepares the attack, and the frame action then draws the blade or
// releases the kunai. Results are read from a counting Target or from the kunai active in the
// pool.
class EnemyStatesTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before building on a half-made scene.
        if (HasFatalFailure()) return;
        Build(true);
    }
    /// The enemies' kunai in flight.
    std::vector<MonoCache*> KunaiInFlight() {
        std::vector<MonoCache*> out;
        // The pool may have no list for this template, and a list it does have can include kunai
        // already put away. Only the active ones count as in flight.
        if (auto* all = Cacher::Inst->InstancesOf(scene.FindTemplate(content::EnemyKunaiPath)))
            for (MonoCache* k : *all)
                if (k->IsActiveAndEnabled()) out.push_back(k);
        return out;
    }
    static engine::Vec2 Velocity(MonoCache* kunai) {
        return kunai->GetEntity().GetComponent<engine::Rigidbody>()->Velocity();
    }
    // In degrees from −180 to 180, counted from the positive x axis: a throw to the right and
    // upwards lies between 0 and 90, one to the left and upwards between 90 and 180.
    static float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::Rad2Deg; }
};

TEST_F(EnemyStatesTest, TheBladeStrikesWhoeverIsInReachEachTimeItComesOut) {
    enemy::Enemy* e = Spawn(content::GroundFighter, {-300, 0.05f});
    Frames(10);
    // Stands right in front of the fighter, well inside its reach.
    Target* t = MakeTarget({e->BodyPosition().x + 2, 1.6f});
    // Thirty frames. At level 1 the delay is 0.5 × (1 − 1/30) s, about 29 frames, so the slash has
    // only just begun and its blade has yet to strike.
    Seconds(0.5f);  // noticed, and the attack delay is over
    ASSERT_EQ(StateOf(*e), "Slashing");
    // Long enough for one swing to strike but too short for a second blow, so the count shows that
    // a blade that is out strikes a target once and not on every frame.
    Seconds(1.2f);  // one whole slash
    ASSERT_EQ(t->Blows.size(), 1u);
    EXPECT_EQ(t->Blows[0].Damage, 1);
    EXPECT_EQ(t->Blows[0].Type, DamageType::Tornado) << "slashes report the tornado's type";
    Seconds(1.2f);
    EXPECT_EQ(t->Blows.size(), 2u) << "still in range: slashed again at the next swing";
}

TEST_F(EnemyStatesTest, WhoeverEntersWhileTheBladeIsOutIsStruckOnEntryNotAfterItIsAway) {
    for (bool beforeStop : {true, false}) {
        SCOPED_TRACE(beforeStop ? "enters before stop" : "enters after stop");
        enemy::Enemy* e = Spawn(content::GroundFighter, {-300, 0.05f});
        Frames(5);
        e->Attacking->Start();
        // Sent by hand in place of the animation, with no frame run in between, so the blade is
        // out at a known moment.
        e->FrameAction("start");  // nobody in range yet
        if (!beforeStop) e->FrameAction("stop");
        // Five hundred units from the fighter, so physics cannot report it as entering. The direct
        // calls to the detection's trigger methods are the only entries and exits.
        Target* t = MakeTarget({200, 1.6f});
        e->Detection->OnTriggerEnter(*t->GetEntity().GetComponent<engine::Collider>());
        EXPECT_EQ(t->Blows.size(), beforeStop ? 1u : 0u);
        // In the second pass this is a repeated stop, which must change nothing. Leaving and
        // entering again then shows that a fresh entry strikes only while the blade is out: the
        // count stays at 1 or 0.
        e->FrameAction("stop");
        e->Detection->OnTriggerExit(*t->GetEntity().GetComponent<engine::Collider>());
        e->Detection->OnTriggerEnter(*t->GetEntity().GetComponent<engine::Collider>());
        EXPECT_EQ(t->Blows.size(), beforeStop ? 1u : 0u) << "the blade is away";
        e->FrameAction("a word the slash does not know");  // reported, nothing more
        // Fighter and target are both put away so that the second pass starts with nobody else in
        // reach.
        e->Disable();
        t->GetEntity().SetActive(false);
        Frames(1);
    }
}

TEST_F(EnemyStatesTest, AGroundShooterTossesUpAndForwardWhateverTheHerosPlace) {
    for (bool facingRight : {true, false}) {
        SCOPED_TRACE(facingRight ? "facing right" : "facing left");
        enemy::Enemy* e = Spawn(content::GroundShooter, {60, 0.05f});
        Frames(5);
        e->Facing->ChangeDirection(facingRight);
        const engine::Vec2 at = e->BodyPosition();
        e->Attacking->Start();
        // No frame runs between the release and the reads below, so the kunai is still at its
        // starting point and has its starting velocity.
        e->FrameAction("Release");
        const std::vector<MonoCache*> kunai = KunaiInFlight();
        ASSERT_EQ(kunai.size(), 1u);
        const engine::Vec2 from = kunai[0]->GetEntity().Position().xy();
        const float side = facingRight ? 1.0f : -1.0f;
        EXPECT_NEAR(from.x, at.x + 3 * side, 1e-3f);
        EXPECT_NEAR(from.y, at.y + 2, 1e-3f);
        const engine::Vec2 v = Velocity(kunai[0]);
        EXPECT_NEAR(v.Length(), enemy::Tossing::Speed, 1e-3f);
        // The direction is 3 across and 2 up: atan(2/3) is 33.69 degrees, and its mirror image is
        // 180 − 33.69 = 146.31.
        EXPECT_NEAR(AngleOf(v), facingRight ? 33.69f : 146.31f, 0.1f);
        // Put away before the next pass, which again expects exactly one kunai in flight.
        kunai[0]->Disable();
        e->Disable();
        Frames(1);
    }
}

TEST_F(EnemyStatesTest, AFlyingShooterThrowsAtWhereTheHeroWasWhenTheThrowBegan) {
    // Must be set before the spawn. Dropping it to 1 afterwards while still expecting a speed of
    // 60 proves that the level is not read again at the throw.
    Level::Inst->Current = 20;
    enemy::Enemy* e = Spawn(content::FlyingShooter, {40, 8});
    Frames(5);
    Level::Inst->Current = 1;  // read once, when the flyer was made
    auto* throwing = dynamic_cast<enemy::Throwing*>(e->Attacking);
    ASSERT_NE(throwing, nullptr);
    EXPECT_EQ(throwing->ThrowingSpeed(), 60);
    e->Facing->ChangeDirection(false);
    const engine::Vec2 wasAt = Hero::Inst->BodyPosition();
    e->Attacking->Start();
    // Twelve units up, between Start and the release, which separates the two possible aims: a
    // throw at the hero's present place would miss the expected angle by far more than the 0.05
    // degrees allowed.
    Hero::Inst->Rb->SetPosition(wasAt + engine::Vec2{0, 12});  // moves away before the release
    e->FrameAction("Release");
    const std::vector<MonoCache*> kunai = KunaiInFlight();
    ASSERT_EQ(kunai.size(), 1u);
    const engine::Vec2 from = kunai[0]->GetEntity().Position().xy();
    EXPECT_NEAR(from.x, e->BodyPosition().x - 3, 1e-3f);
    EXPECT_NEAR(from.y, e->BodyPosition().y - 4, 1e-3f);
    const engine::Vec2 v = Velocity(kunai[0]);
    EXPECT_NEAR(v.Length(), 60, 1e-3f);
    // The angle is taken from the kunai's starting point, 3 across and 4 below the body, not from
    // the body itself.
    EXPECT_NEAR(AngleOf(v), AngleOf(wasAt - from), 0.05f) << "aimed at the old place";
}

TEST_F(EnemyStatesTest, FlyersBobTogetherOnTheGlobalClockAndHangStillToAttack) {
    struct Case {
        double t;
        float v;
    };
    // A triangle wave with a period of 2 s: up from −5 to 5 in one second and down again in the
    // next. At 3.25 s it is a quarter of the way down from the peak at 3 s: 5 − 10 × 0.25 = 2.5.
    for (const Case c :
         {Case{0, -5}, Case{0.5, 0}, Case{1, 5}, Case{2, -5}, Case{3, 5}, Case{3.25, 2.5f}})
        EXPECT_NEAR(enemy::Flying::BobVelocity(c.t), c.v, 1e-4f) << c.t;

    enemy::Enemy* e = Spawn(content::FlyingFighter, {80, 8});
    Frames(10);
    EXPECT_EQ(e->Rb->GravityScale(), 0);
    // The bob changes by 10 per second, about 0.17 per frame, so a tolerance of 0.2 lets the body
    // lag the clock by one frame but no more.
    EXPECT_NEAR(e->Rb->Velocity().y, enemy::Flying::BobVelocity(engine::Time::NowPrecise()), 0.2f);
    e->Attacking->Start();
    Frames(3);
    EXPECT_NEAR(e->Rb->Velocity().Length(), 0, 1e-3f) << "hangs where it is while attacking";
}

}  // namespace
