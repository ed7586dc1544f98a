// The blast disc: who it strikes and how often, how it pushes, and how a pooled disc is reused.
#include <gtest/gtest.h>

#include <cmath>

#include "CombatFixture.h"

namespace combattest {
namespace {

using engine::Vec2;

class BombBlasterTest : public CombatFixture {
protected:
    // Needs a live pool, because the setters are called on whatever Create returned. The damage of
    // 80, the Dive type and the Enemy tag are fixed here, and tests rely on them.
    BombBlaster* Blast(Vec2 pos, float radius, float strength = BombBlaster::DefaultStrength) {
        BombBlaster* b = BombBlaster::Create(pos, 80, DamageType::Dive, EnemyTags);
        EXPECT_NE(b, nullptr);
        return b->SetRadius(radius)->SetBlastStrength(strength);
    }
};

TEST_F(BombBlasterTest, AnEnemyWithTwoCollidersInsideIsDamagedOnceOverall) {
    // Both circles sit on their own tagged children while the actor is on the root, so the blast
    // meets two colliders but must count one victim.
    Dummy* enemy = Enemy({3, 0}, {{0, 0.5f}, {0, -0.5f}});
    BombBlaster* blast = Blast({0, 0}, 20);
    blast->Execute(0.15f, 0.5f);
    Seconds(0.3);
    ASSERT_EQ(enemy->Hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->Hits[0].Damage, 80);
    EXPECT_EQ(enemy->Hits[0].Type, DamageType::Dive);
    EXPECT_EQ(enemy->Hits[0].Spot, DamageSpot::Overall) << "a blast never counts as a head shot";
    ASSERT_EQ(blast->Victims().size(), 1u);
    EXPECT_EQ(blast->Victims()[0].Get(), static_cast<engine::Component*>(enemy));
}

TEST_F(BombBlasterTest, AVictimThatComesBackIsSparedButAnotherBlastStrikesItAgain) {
    Dummy* enemy = Enemy({5, 0});
    // Radius 10 gives a disc 15 units wide, so it reaches 7.5 from the centre and covers the enemy
    // at 5.
    BombBlaster* first = Blast({0, 0}, 10);
    first->Execute(0.5f, 1);
    Seconds(0.5);
    ASSERT_EQ(enemy->Hits.size(), 1u);
    enemy->GetEntity().SetPosition({50, 0, 0});
    // The frames between the two moves let physics see the enemy leave. Without them the second
    // move would cancel the first and no new contact would be tested.
    Frames(3);
    enemy->GetEntity().SetPosition({5, 0, 0});
    Frames(3);
    EXPECT_EQ(enemy->Hits.size(), 1u) << "already among the first blast's victims";

    BombBlaster* second = Blast({0, 0}, 10);
    ASSERT_NE(second, first) << "the first is still showing";
    second->Execute(0.15f, 0.5f);
    Seconds(0.2);
    EXPECT_EQ(enemy->Hits.size(), 2u);

    // The first blast lasts 0.5 + 1 = 1.5 seconds and about 0.8 have passed, so this wait takes it
    // well beyond its end.
    Seconds(1.5);
    EXPECT_FALSE(first->GetEntity().ActiveSelf());
    EXPECT_TRUE(first->Victims().empty()) << "a blast put away forgets its victims";
}

TEST_F(BombBlasterTest, PushIsAwayFromTheCentreByStrengthWhetherOrNotTheHitWasTaken) {
    struct Case {
        const char* name;
        float strength;
        bool withBody;
        bool accepts;
        float speed;  // along +x: the enemy sits to the right of the centre
    };
    const Case cases[] = {
        {"strength 0 pushes nothing", 0, true, true, 0},
        {"negative strength pushes nothing", -2, true, true, 0},
        {"mass is cancelled out: speed = strength", 5, true, true, 5},
        {"a refused hit is still pushed", 2, true, false, 2},
        {"without a body: damaged, not pushed", 5, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dummy* enemy = Enemy({3, 0}, {{0, 0}}, c.withBody);
        enemy->Accepts = c.accepts;
        Blast({0, 0}, 10, c.strength)->Execute(0.1f, 0.1f);
        Seconds(0.15);
        EXPECT_EQ(enemy->Hits.size(), 1u);
        // Body dereferences the component it looks up, so it may be called only when the enemy was
        // built with one.
        if (c.withBody) {
            EXPECT_NEAR(Body(enemy).Velocity().x, c.speed, 1e-3f);
            EXPECT_NEAR(Body(enemy).Velocity().y, 0, 1e-3f);
        }
        // Cases share one scene. The old enemy must go before the next blast, and the wait lets
        // this 0.2 second blast finish too.
        scene.Destroy(&enemy->GetEntity());
        Seconds(0.3);
    }
}

TEST_F(BombBlasterTest, OnlyTaggedCollidersOfActorsAreStruck) {
    // Each target lacks one of the two conditions: the hero is an actor with the wrong tag, and
    // the rock has the right tag but no actor.
    Dummy* hero = Enemy({2, 0}, {{0, 0}}, true, "Hero");
    engine::Entity* rock = scene.CreateEntity("rock", nullptr, false);
    rock->SetTag("Enemy");
    rock->SetPosition({-2, 0, 0});
    rock->AddComponent<engine::Rigidbody>()->SetGravityScale(0);
    rock->AddComponent<engine::CircleCollider>(0.5f);
    rock->SetActive(true);
    BombBlaster* blast = Blast({0, 0}, 10, 3);
    blast->Execute(0.1f, 0.1f);
    Seconds(0.15);
    EXPECT_TRUE(hero->Hits.empty());
    EXPECT_TRUE(blast->Victims().empty()) << "a tagged collider without an actor is no victim";
    // With strength 3 a struck body would move at speed 3. Exact zero is a fair demand because
    // gravity is off.
    EXPECT_EQ(rock->GetComponent<engine::Rigidbody>()->Velocity(), (Vec2{0, 0}));
}

TEST_F(BombBlasterTest, ARadiusOfNothingOrNotANumberMakesADiscOfNothing) {
    Dummy* enemy = Enemy({3, 0});  // beyond the disc at scale 1, where every blast begins
    for (float radius : {0.0f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(radius);
        BombBlaster* blast = Blast({0, 0}, radius);
        // This also rules out a NaN scale, since NaN compares unequal to everything, zero
        // included.
        EXPECT_EQ(blast->FinalScale(), 0);
        blast->Execute(0.1f, 0.1f);
        Seconds(0.3);
        EXPECT_FALSE(blast->GetEntity().ActiveSelf()) << "it still runs its course";
    }
    EXPECT_TRUE(enemy->Hits.empty());
}

TEST_F(BombBlasterTest, ACreatedBlastIsInertUntilExecuted) {
    // At 0.5 the enemy already overlaps the unstarted disc, whose radius is 1 at scale 1, so
    // distance cannot explain the lack of hits.
    Dummy* enemy = Enemy({0.5f, 0});
    BombBlaster* blast = Blast({0, 0}, 10);
    Frames(10);
    EXPECT_TRUE(enemy->Hits.empty());
    EXPECT_TRUE(blast->GetEntity().ActiveSelf()) << "it stays shown until put away";
}

TEST_F(BombBlasterTest, APooledDiscGrowsFadesAndComesBackFreshForTheNextCaller) {
    BombBlaster* blast = BombBlaster::Create({4, -2}, 200, DamageType::FireflyRevenge, EnemyTags);
    ASSERT_NE(blast, nullptr);
    auto* sr = blast->GetEntity().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(blast->GetEntity().Position(), (engine::Vec3{4, -2, 0}));
    // The defaults are read before any setter runs; the end of the test expects the same radius
    // and colour after reuse.
    EXPECT_FLOAT_EQ(blast->Radius(), 10);
    EXPECT_FLOAT_EQ(blast->BlastStrength(), 1);
    EXPECT_EQ(sr->Color, (engine::Color{1, 1, 1, 0.5f}));

    blast->SetRadius(50)->SetColor({1, 0, 0, 1});
    EXPECT_EQ(sr->Color, (engine::Color{1, 0, 0, 1}));
    blast->Execute(0.25f, 0.5f);
    EXPECT_EQ(blast->GetEntity().LocalScale(), (engine::Vec3{1, 1, 1}));
    Seconds(0.25);
    // Worked out: 50 / 2 * 1.5 = 37.5, and a sprite 2 units wide at that scale spans 75 units,
    // which is 1.5 times the radius.
    const float s = 50 / DiscWidth * BombBlaster::WidthPerRadius;
    EXPECT_NEAR(blast->GetEntity().LocalScale().x, s, 1e-3f);
    EXPECT_NEAR(sr->Sprite->Size().x * blast->GetEntity().LocalScale().y, 1.5f * 50, 1e-2f)
        << "the disc ends 1.5 radii wide";
    // Half of the 0.5 second fade. It runs on the material colour, apart from the sprite colour
    // that SetColor changes.
    Seconds(0.25);
    EXPECT_NEAR(sr->MaterialColor.a, 0.5f, 0.05f);
    Seconds(0.25);
    EXPECT_FALSE(blast->GetEntity().ActiveSelf());
    EXPECT_FLOAT_EQ(sr->MaterialColor.a, 0);
    Frames(1);

    // Taken after the disc has gone back, so an unchanged count proves that Create reused an
    // instance instead of building one.
    const std::size_t instances = Cacher::Inst->InstanceCount();
    BombBlaster* again = BombBlaster::Create({0, 0}, 10, DamageType::Projectile, EnemyTags);
    EXPECT_EQ(again, blast) << "the pool hands the same disc out again";
    EXPECT_EQ(Cacher::Inst->InstanceCount(), instances);
    EXPECT_FLOAT_EQ(again->Radius(), 10) << "settings of the last use are gone";
    EXPECT_FLOAT_EQ(sr->MaterialColor.a, 1) << "the last fade-out is undone";
    EXPECT_EQ(sr->Color, (engine::Color{1, 1, 1, 0.5f}));
}

TEST_F(BombBlasterTest, WithoutThePoolThereIsNoBlast) {
    scene.Destroy(Cacher::Inst->EntityPtr());
    Frames(1);
    ASSERT_EQ(Cacher::Inst, nullptr);
    EXPECT_EQ(BombBlaster::Create({0, 0}, 1, DamageType::Dive, EnemyTags), nullptr);
    EXPECT_EQ(RayBlaster::Create({0, 0}, {1, 1}, {1, 1, 1, 1}, 1, 1), nullptr);
    EXPECT_EQ(DamageSing::Create({0, 0}, 0, 1, 1), nullptr);
}

}  // namespace
}  // namespace combattest
