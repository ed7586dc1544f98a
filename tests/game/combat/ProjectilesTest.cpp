// Kunai in flight: what they strike and for how much, what turns them back, when they go back
// to the pool, and the three powerup kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ProjectileFixture.h"
#include "engine/core/Log.h"

namespace combattest {
namespace {

using engine::Vec2;

class ProjectilesTest : public ProjectileFixture {};

// Each case flies level at one height, so the kunai meets only the head or only the body. The body
// takes the thrown 50 and the head 50 * 1.5 = 75.
TEST_F(ProjectilesTest, AHitOnTheHeadIsWorthHalfAgainAndEveryHitShowsAMarkAndSounds) {
    struct Case {
        const char* name;
        float height;  // of the flight, where the enemy's head or body is
        float damage;
        DamageSpot spot;
    };
    for (const Case& c :
         {Case{"head", 1.5f, 75, DamageSpot::Head}, Case{"body", -0.5f, 50, DamageSpot::Body}}) {
        SCOPED_TRACE(c.name);
        StandInEnemy* enemy = EnemyAt({0, 0}, false, 500);
        // Both cases expect exactly one hit sound, so the audio frame starts anew before each
        // throw.
        engine::AudioBus::BeginFrame();
        Projectiles* p = Throw(kunai, {-8, c.height}, {0, c.height});
        Frames(12);
        ASSERT_EQ(enemy->Hits.size(), 1u);
        EXPECT_FLOAT_EQ(enemy->Hits[0].Damage, c.damage);
        EXPECT_EQ(enemy->Hits[0].Type, DamageType::Projectile);
        EXPECT_EQ(enemy->Hits[0].Spot, c.spot);
        EXPECT_FALSE(p->GetEntity().ActiveSelf()) << "a kunai ends in its target";
        EXPECT_EQ(MarksShown(), 1);
        EXPECT_EQ(Posted("enemy_kniife_hit"), 1);
        // The next case puts its enemy on the same spot and again expects a single mark, so this
        // enemy is put away and half a second passes first.
        enemy->Disable();
        Seconds(0.5);
    }
}

TEST_F(ProjectilesTest, ARefusedHitStillEndsTheKunaiButShowsAndSoundsNothing) {
    StandInEnemy* enemy = EnemyAt({0, 0});
    // With this set, TakeDamage returns false before it writes anything down, so the empty hit
    // list shows the refusal, not a miss. That the kunai did arrive shows in its being inactive.
    enemy->Refuses = true;
    Projectiles* p = Throw(kunai, {-8, 0}, {0, 0});
    Frames(12);
    EXPECT_FALSE(p->GetEntity().ActiveSelf());
    EXPECT_TRUE(enemy->Hits.empty());
    EXPECT_EQ(MarksShown(), 0);
    EXPECT_EQ(Posted("enemy_kniife_hit"), 0);
}

TEST_F(ProjectilesTest, AKunaiReachingHeadAndBodyInOneStepStrikesOnceWhatItReachedFirst) {
    StandInEnemy* enemy = EnemyAt({0, 0}, false, 500);
    // Straight down onto the head, five units a step: head and body meet it in one step.
    Projectiles* p = Projectiles::Take(kunai, {0, 4});
    // At 60 steps a second a speed of 300 is 5 units a step, so one step leads from y 4 to y -1,
    // past both the head height of 1.5 and the body height of -0.5 used in the first test.
    p->SetTag("Enemy")->SetSpeed(300)->SetDamage(50);
    p->Throw({0, -10});
    Frames(4);
    ASSERT_EQ(enemy->Hits.size(), 1u);
    // Both spots lie on the path of that step, so the choice must go by what comes first along the
    // flight. From above that is the head.
    EXPECT_EQ(enemy->Hits[0].Spot, DamageSpot::Head);
    EXPECT_EQ(Projectiles::InFlight(), 0);
}

// Turned back, a kunai stays active but disarmed, moves slowly the other way and leaves two
// seconds later. Shield and thorns share one sound, the ground has its own.
TEST_F(ProjectilesTest, ShieldsAndGroundTurnAKunaiBackAtATenthOfItsSpeed) {
    struct Case {
        const char* name;
        const char* tag;
        const char* sound;
    };
    for (const Case& c :
         {Case{"shield", "Shield", "shield_block_knife"}, Case{"ground", "Ground", "knife_ground"},
          Case{"thorns", "Thorn", "shield_block_knife"}}) {
        SCOPED_TRACE(c.name);
        // Created inactive, so that tag, place and collider are all set before the wall comes
        // alive.
        engine::Entity* wall = scene.CreateEntity("wall", nullptr, false);
        wall->SetTag(c.tag);
        wall->SetPosition({0, 0, 0});
        wall->AddComponent<engine::BoxCollider>(Vec2{0.5f, 6});
        wall->SetActive(true);
        engine::AudioBus::BeginFrame();
        Projectiles* p = Throw(kunai, {-8, 0}, {0, 0});
        // The wall is met after about eight steps of one unit, so ten steps end just after the
        // bounce, while the kunai is still there to be looked at.
        Frames(10);
        ASSERT_TRUE(p->GetEntity().ActiveSelf()) << "a bounced kunai drops a while";
        EXPECT_FALSE(p->Armed());
        EXPECT_NEAR(p->Rb->Velocity().x, -0.1f * KunaiSpeed, 0.5f);
        EXPECT_EQ(Posted(c.sound), 1);
        EXPECT_EQ(Posted("enemy_kniife_hit"), 0);
        // The bounce was about two steps ago, so this reaches roughly 1.83 seconds after it, short
        // of the two-second limit. The further 0.3 seconds pass it.
        Seconds(1.8);
        EXPECT_TRUE(p->GetEntity().ActiveSelf());
        Seconds(0.3);
        EXPECT_FALSE(p->GetEntity().ActiveSelf()) << "gone two seconds after the bounce";
        // The next case builds its wall at the same place, so this one must be gone before the
        // next throw.
        scene.Destroy(wall);
        Frames(1);
    }
}

TEST_F(ProjectilesTest, AShieldInFrontSavesTheEnemyEvenWhenBothAreReachedInOneStep) {
    StandInEnemy* enemy = EnemyAt({0, 0}, true);
    // The shield stands 0.55 in front of the body: one step reaches both.
    Throw(kunai, {-8, 0}, {0, 0});
    Frames(20);
    // No hit at all may be recorded: the shield is nearer along the flight, so it has to end the
    // strike before the body behind it counts.
    EXPECT_TRUE(enemy->Hits.empty());
    EXPECT_EQ(Posted("shield_block_knife"), 1);
}

// Two kunai leave the origin in opposite directions, and only hers is told to ignore the view.
// Theirs must go soon after the edge, while hers ends by its lifetime alone.
TEST_F(ProjectilesTest, TheHerosKunaiLivesFourSecondsAnywhereAnEnemysLeavesWithTheView) {
    Projectiles* hers = Throw(kunai, {0, 0}, {100, 0});
    hers->DisableOffscreen(false);
    Projectiles* theirs = Throw(kunai, {0, 0}, {-100, 0}, "Hero", 1);
    // The view reaches 31 units to each side: 31 steps at a unit a step.
    Frames(31);
    EXPECT_TRUE(theirs->GetEntity().ActiveSelf());
    Frames(7);
    EXPECT_FALSE(theirs->GetEntity().ActiveSelf()) << "within a check of leaving the view";
    EXPECT_TRUE(hers->GetEntity().ActiveSelf());
    EXPECT_GT(hers->GetEntity().Position().x, 35) << "far off the screen";
    // 31 + 7 = 38 frames are already flown, so this stops at 3.95 seconds of flight, just before
    // the limit of four. The next tenth of a second leads to 4.05, just past it.
    Seconds(4 - 38.0 / 60 - 0.05);
    EXPECT_TRUE(hers->GetEntity().ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(hers->GetEntity().ActiveSelf());
    EXPECT_EQ(Projectiles::InFlight(), 0);
}

// The first half lets the view check end the flight. The second half takes the same instance from
// the pool and looks for anything left over from its earlier life.
TEST_F(ProjectilesTest, AnEnemysKunaiThatLeavesTheWorldGoesBackOnceAndComesBackClean) {
    // Down through where the ground would be and out of everything: no target, no ground.
    Projectiles* p = Throw(kunai, {0, 0}, {0, -1000}, "Hero", 1);
    const engine::Entity& e = p->GetEntity();
    Seconds(1);
    EXPECT_FALSE(e.ActiveSelf());
    EXPECT_EQ(Projectiles::InFlight(), 0);
    Seconds(4);  // its lifetime call was cancelled with it: nothing fires later
    EXPECT_EQ(Projectiles::InFlight(), 0);

    Projectiles* again = Projectiles::Take(kunai, {0, 0});
    ASSERT_EQ(again, p) << "the pool hands the same kunai out again";
    EXPECT_TRUE(again->Armed());
    EXPECT_TRUE(again->OffscreenDisable()) << "every activation checks the view again";
    EXPECT_EQ(Projectiles::InFlight(), 1);
    // Put away twice, the kunai may be taken off the in-flight count only once, so the count must
    // end at 0 and not below.
    again->Disable();
    again->Disable();  // a second put-away changes nothing
    Frames(1);
    EXPECT_EQ(Projectiles::InFlight(), 0);
}

TEST_F(ProjectilesTest, AKunaiFacesItsFlightFromTheFirstFrame) {
    for (Vec2 to : {Vec2{10, 0}, Vec2{0, 10}, Vec2{-10, 10}}) {
        SCOPED_TRACE(to.x);
        Projectiles* p = Throw(kunai, {0, 0}, to);
        // Rotation 0 points up and grows counterclockwise, hence the swapped and negated
        // arguments. Right gives atan2(-10, 0) = -90 degrees, up gives 0, and up-left gives
        // atan2(10, 10) = 45.
        const float expected = std::atan2(-to.x, to.y) * engine::Rad2Deg;
        EXPECT_NEAR(p->GetEntity().Rotation(), expected, 1e-3f);
        p->Disable();
    }
    // Aimed at its own spot it flies the way it points instead of hanging in the air.
    Projectiles* p = Projectiles::Take(kunai, {0, 0}, 90);
    // The target equals the start, so there is no direction to work out and the rotation decides.
    // At 90 degrees the kunai points left, which makes the x velocity negative.
    p->SetSpeed(KunaiSpeed)->Throw({0, 0});
    EXPECT_NEAR(p->Rb->Velocity().x, -KunaiSpeed, 1e-3f);
}

// One throw of the aimed needle brings four more. They carry its tag and damage but not its
// setting for the view, and lose speed the further they lean from the aim.
TEST_F(ProjectilesTest, ANeedleThrowFansOutIntoFiveNeedles) {
    // In the hero's order: configured, told to ignore the view, then thrown.
    Projectiles* aimed = Projectiles::Take(needle, {0, 0});
    aimed->SetTag("Enemy")->SetSpeed(KunaiSpeed)->SetDamage(50)->DisableOffscreen(false);
    aimed->Throw({10, 0});
    const auto* all = Cacher::Inst->InstancesOf(needle);
    ASSERT_NE(all, nullptr);
    std::vector<std::pair<float, float>> fan;  // (angle, speed)
    for (const MonoCache* m : *all) {
        auto* n = static_cast<const Projectiles*>(m);
        // The list also holds instances that are not in use, and only active needles belong to the
        // fan.
        if (!n->GetEntity().ActiveSelf()) continue;
        const Vec2 v = n->Rb->Velocity();
        fan.emplace_back(std::atan2(v.y, v.x) * engine::Rad2Deg, v.Length());
        EXPECT_EQ(n->TargetTag, "Enemy");
        EXPECT_FLOAT_EQ(n->CalculatedDamage(), 50);
    }
    // The instances need not come in fan order. Pairs compare by angle first, so sorting lines
    // them up with the expected list.
    std::sort(fan.begin(), fan.end());
    // Speed drops by one percent for each degree off the aim: 5 degrees leave 0.95 of it and 10
    // degrees leave 0.9.
    const std::vector<std::pair<float, float>> expected{{-10, 0.9f * KunaiSpeed},
                                                        {-5, 0.95f * KunaiSpeed},
                                                        {0, KunaiSpeed},
                                                        {5, 0.95f * KunaiSpeed},
                                                        {10, 0.9f * KunaiSpeed}};
    ASSERT_EQ(fan.size(), expected.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].first, expected[i].first, 1e-3f);
        EXPECT_NEAR(fan[i].second, expected[i].second, 1e-3f);
    }
    for (const MonoCache* m : *all) {
        if (!m->GetEntity().ActiveSelf()) continue;
        const bool checksView = static_cast<const Projectiles*>(m)->OffscreenDisable();
        EXPECT_EQ(checksView, m != aimed) << "only the aimed one was told to ignore the view";
    }
}

// The bomb falls between the two enemies' columns and touches neither, so a hit can come only from
// the blast. The enemy at x 3 is within its reach, the one at x 25 is not.
TEST_F(ProjectilesTest, ABombBurstsOnTheGroundAndItsBlastStrikesEachEnemyOnce) {
    engine::Entity* ground = scene.CreateEntity("ground", nullptr, false);
    ground->SetTag("Ground");
    ground->SetPosition({0, -3, 0});
    ground->AddComponent<engine::BoxCollider>(Vec2{40, 1});
    ground->SetActive(true);
    StandInEnemy* near = EnemyAt({3, -1}, false, 500);
    StandInEnemy* far = EnemyAt({25, -1}, false, 500);
    engine::AudioBus::BeginFrame();
    Projectiles* b = Throw(bomb, {0, 6}, {0, -3});
    Seconds(0.8);
    EXPECT_FALSE(b->GetEntity().ActiveSelf());
    EXPECT_EQ(Posted("bomb_explode"), 1);
    EXPECT_EQ(Posted("knife_ground"), 0) << "a bomb bursts instead of bouncing";
    ASSERT_EQ(near->Hits.size(), 1u) << "body and head inside the blast: one hit";
    EXPECT_FLOAT_EQ(near->Hits[0].Damage, 50);
    // The blast hits the actor as a whole, so the damage stays at 50 without the half extra for a
    // head.
    EXPECT_EQ(near->Hits[0].Spot, DamageSpot::Overall);
    EXPECT_TRUE(far->Hits.empty());
}

TEST_F(ProjectilesTest, ABombThatReachesAnEnemyBurstsInsteadOfStrikingIt) {
    StandInEnemy* enemy = EnemyAt({0, 0}, false, 500);
    // This is the height at which a kunai would strike the body. The spot Overall, not Body, shows
    // that the hit came from the blast.
    Throw(bomb, {-8, -0.5f}, {0, -0.5f});
    Seconds(0.6);
    ASSERT_EQ(enemy->Hits.size(), 1u);
    EXPECT_EQ(enemy->Hits[0].Spot, DamageSpot::Overall);
}

TEST_F(ProjectilesTest, AGhostPassesShieldsAndGroundAndStrikesEveryEnemyOnItsWay) {
    engine::Entity* ground = scene.CreateEntity("ground", nullptr, false);
    ground->SetTag("Ground");
    ground->SetPosition({4, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>(Vec2{0.5f, 6});
    ground->SetActive(true);
    StandInEnemy* first = EnemyAt({8, 0}, true, 500);
    StandInEnemy* second = EnemyAt({16, 0}, false, 500);
    Projectiles* g = Throw(ghost, {0, -0.5f}, {30, -0.5f});
    // Twenty-five steps of one unit carry the ghost past the ground at 4 and both enemies at 8 and
    // 16. One hit each also shows that it does not strike again while passing through.
    Frames(25);
    EXPECT_TRUE(g->GetEntity().ActiveSelf()) << "it flies on";
    EXPECT_TRUE(g->Armed());
    EXPECT_EQ(first->Hits.size(), 1u) << "through the shield";
    EXPECT_EQ(second->Hits.size(), 1u);
    EXPECT_EQ(Posted("shield_block_knife") + Posted("knife_ground"), 0);
}

TEST_F(ProjectilesTest, AThrowWithNothingToThrowIsRefusedQuietly) {
    // Logging is off only around the two refusals. The checks between are EXPECT, which go on
    // after a failure, so logging is switched on again even if one fails.
    engine::Log::SetEnabled(false);
    EXPECT_EQ(Projectiles::Take(nullptr, {0, 0}), nullptr);
    EXPECT_EQ(Projectiles::Take(enemyTemplate, {0, 0}), nullptr) << "not a projectile";
    engine::Log::SetEnabled(true);
}

}  // namespace
}  // namespace combattest
