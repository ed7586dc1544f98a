#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SwarmFixture.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/RayBlaster.h"
#include "game/enemy/EnemyActor.h"
#include "game/persistence/Cacher.h"

using engine::Vec2;
using engine::Vec3;
using swarmtest::SwarmFixture;

namespace {

constexpr int EnemyLayer = 3;

/// An enemy that writes down every hit and takes it while it has health.
struct StandInEnemy : EnemyActor {
    struct Hit {
        float Damage;
        DamageType Type;
        DamageSpot Spot;
    };
    float Health = 1000;
    std::vector<Hit> Hits;

    bool TakeDamage(float damage, DamageType type, DamageSpot spot) override {
        if (Health <= 0) return false;
        Hits.push_back({damage, type, spot});
        Health -= damage;
        return true;
    }
    ActorState* GetState() const override { return nullptr; }
    void SetState(ActorState*) override {}
};

float AngleDeg(Vec2 v) {
    return std::atan2(v.y, v.x) * engine::Rad2Deg;
}

/// b - a in degrees, in (-180, 180].
float TurnDeg(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class FireflyTest : public SwarmFixture {};

TEST_F(FireflyTest, FollowersTrailInALineBehindTheHeroAndSwitchSidesWithIt) {
    const struct {
        bool facingRight;
        float heroRotation;
        Vec2 behind;  // unit direction from the hero to its swarm
    } cases[] = {
        {true, 0, {-1, 0}},
        {false, 0, {1, 0}},
        {true, 90, {0, -1}},  // the line follows the hero's own right axis
    };
    swarm->CreateFlies(3);
    swarm->Follow();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "right " << c.facingRight << " turned " << c.heroRotation);
        leader.Right = c.facingRight;
        hero->SetRotation(c.heroRotation);
        Seconds(3);
        const float distances[] = {1.7f, 3.4f, 5.1f};
        for (int i = 0; i < 3; ++i) {
            // The anchor bobs up and down; a follower lags a little behind the bob.
            const Vec3 anchor =
                hero->Position() + Vec3(c.behind * distances[i]) + Fly(i)->HoverOffset();
            EXPECT_NEAR(At(Fly(i)).x, anchor.x, 0.02f) << i;
            EXPECT_NEAR(At(Fly(i)).y, anchor.y, 0.2f) << i;
            EXPECT_EQ(Fly(i)->Sr->SortingOrder, leader.Order + 1) << "drawn over the hero";
        }
    }
}

TEST_F(FireflyTest, CirclersSitAThirdOfATurnApartOnAnEllipseTwiceAsWideAsHigh) {
    const struct {
        Vec3 point;
        float multiplier;
        Vec3 centre;  // the origin stands for "just below the hero"
    } cases[] = {
        {{40, 5, 0}, 3, {40, 5, 0}},
        {{0, 0, 0}, 1, {10, 1, 0}},
    };
    swarm->CreateFlies(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "multiplier " << c.multiplier);
        swarm->GatherAround(c.point, 0, c.multiplier);  // standing still: exact places
        Seconds(2);
        float angles[3];
        for (int i = 0; i < 3; ++i) {
            const Vec3 off = At(Fly(i)) - c.centre - Fly(i)->HoverOffset();
            const Vec2 unit{off.x / (4 * c.multiplier), off.y / (2 * c.multiplier)};
            EXPECT_NEAR(unit.Length(), 1, 0.02f) << i;
            angles[i] = AngleDeg(unit);
        }
        // Each firefly closes on its moving bob with a lag, and the bob's phase depends on how
        // many fireflies the run has made: allow a few degrees.
        EXPECT_NEAR(angles[0], 0, 3);
        EXPECT_NEAR(TurnDeg(angles[0], angles[1]), 120, 3);
        EXPECT_NEAR(TurnDeg(angles[1], angles[2]), 120, 3);
        // Behind the hero on the upper half, in front of it on the lower half.
        EXPECT_EQ(Fly(1)->Sr->SortingOrder, leader.Order - 1);
        EXPECT_EQ(Fly(2)->Sr->SortingOrder, leader.Order + 1);
    }
}

TEST_F(FireflyTest, CirclingTurnsAtItsRateAndRegathersTheIndex) {
    swarm->CreateFlies(2);
    swarm->SendOneToTarget({0, 0, 0});
    swarm->GatherAround({0, 20, 0}, 90, 1);
    EXPECT_EQ(swarm->FireflyIndex(), 1);
    Seconds(3);
    auto angleOf = [&](int i) {
        const Vec3 off = At(Fly(i)) - Vec3{0, 20, 0} - Fly(i)->HoverOffset();
        return AngleDeg({off.x / 4, off.y / 2});
    };
    const float before = angleOf(0);
    Seconds(0.5f);
    EXPECT_NEAR(TurnDeg(before, angleOf(0)), 45, 2) << "90 degrees per second";
    // Opposite each other: half a turn apart, which reads as +180 or -180.
    EXPECT_NEAR(std::fabs(TurnDeg(angleOf(0), angleOf(1))), 180, 2);
}

TEST_F(FireflyTest, SuccessiveFirefliesBobBetweenZeroAndOneUnitPointFourSecondsApart) {
    swarm->CreateFlies(2);
    swarm->Follow();
    Frames(1);  // both have started
    std::vector<float> first, second;
    for (int frame = 0; frame < 180; ++frame) {
        first.push_back(Fly(0)->HoverOffset().y);
        second.push_back(Fly(1)->HoverOffset().y);
        EXPECT_EQ(Fly(0)->HoverOffset().x, 0);
        Frames(1);
    }
    float lowest = 1, highest = 0;
    for (std::size_t k = 0; k < first.size(); ++k) {
        lowest = std::min(lowest, first[k]);
        highest = std::max(highest, first[k]);
        if (k >= 24) {
            EXPECT_NEAR(second[k], first[k - 24], 1e-4f) << k;
        }
    }
    EXPECT_NEAR(lowest, 0, 0.02f);
    EXPECT_NEAR(highest, 1, 0.02f);
}

TEST_F(FireflyTest, AFireflyWithNoOrdersYetStaysWhereItWasMade) {
    Firefly* fly = Firefly::Create();
    ASSERT_NE(fly, nullptr);
    fly->GetEntity().SetPosition({3, 4, 0});
    Frames(10);
    EXPECT_EQ(At(fly), (Vec3{3, 4, 0}));
    fly->MoveToTarget({13, 4, 0}, 0.5f);
    Seconds(1);
    EXPECT_NEAR(At(fly).x, 13, 1e-3f);
}

/// Physics with an enemy layer, the pool and the two blasts' templates.
class FireflyCombatTest : public SwarmFixture {
protected:
    FireflyCombatTest() {
        engine::Physics::SetLayerNames({"Default", "Ground", "Hero", "Enemy"});
        scene.AddSystem<engine::PhysicsWorld>();
        engine::Entity* pool = scene.CreateEntity("Cacher", nullptr, false);
        pool->AddComponent<Cacher>();
        pool->SetActive(true);

        disc = engine::SpriteLibrary::Add(scene, engine::Sprite::Plain("test/disc", {1, 1}));
        scene.RegisterTemplate(RayBlaster::TypeName, [](engine::Entity& root) {
            root.AddComponent<engine::SpriteRenderer>();
            MonoCache::AddTo<RayBlaster>(root);
        });
        scene.RegisterTemplate(BombBlaster::TypeName, [this](engine::Entity& root) {
            root.AddComponent<engine::SpriteRenderer>()->Sprite = disc;
            root.AddComponent<engine::CircleCollider>(0.75f)->SetIsTrigger(true);
            MonoCache::AddTo<BombBlaster>(root);
        });
    }
    ~FireflyCombatTest() override { engine::Physics::ResetLayers(); }

    StandInEnemy* MakeEnemy(Vec3 at) {
        engine::Entity* e = scene.CreateEntity("Enemy", nullptr, false);
        e->SetLayer(EnemyLayer);
        e->SetTag("Enemy");
        e->SetPosition(at);
        e->AddComponent<engine::CircleCollider>(1.0f);
        auto* enemy = e->AddComponent<StandInEnemy>();
        e->SetActive(true);
        return enemy;
    }
    /// The pooled instances of a template that are out and running.
    template <class T>
    std::vector<T*> Running() {
        std::vector<T*> out;
        if (const auto* all = Cacher::Inst->InstancesOf(T::GetTemplate()))
            for (MonoCache* c : *all)
                if (c->GetEntity().ActiveSelf()) out.push_back(static_cast<T*>(c));
        return out;
    }

    const engine::Sprite* disc = nullptr;
};

TEST_F(FireflyCombatTest, AParkedChargerStrikesItsEnemySoonAfterParkingThenTwiceASecond) {
    Skills::FireflyCharge.SetBought(true);
    const Vec3 park{30, 5, 0};
    StandInEnemy* enemy = MakeEnemy(park + Vec3{6, 0, 0});
    swarm->CreateFlies(1);
    swarm->Follow();
    Frames(1);
    swarm->SendOneToTarget(park);
    EXPECT_EQ(swarm->LastOne()->ChargeTarget(), enemy);

    const struct {
        float after;  // seconds since parking
        std::size_t hits;
    } timeline[] = {{0.05f, 0}, {0.15f, 1}, {0.55f, 1}, {0.65f, 2}, {1.15f, 3}};
    float elapsed = 0;
    for (const auto& t : timeline) {
        Seconds(t.after - elapsed);
        elapsed = t.after;
        EXPECT_EQ(enemy->Hits.size(), t.hits) << "after " << t.after << " s";
    }
    ASSERT_FALSE(enemy->Hits.empty());
    EXPECT_EQ(enemy->Hits[0].Damage, 70);
    EXPECT_EQ(enemy->Hits[0].Type, DamageType::FireflyCharge);
    EXPECT_EQ(enemy->Hits[0].Spot, DamageSpot::Overall);

    // Each strike shows a thin ray from the firefly to the enemy.
    Seconds(0.5f);  // just after the fourth strike, before its ray thins away
    const std::vector<RayBlaster*> rays = Running<RayBlaster>();
    ASSERT_EQ(rays.size(), 1u);
    const Vec3 from = rays[0]->GetEntity().Position();
    EXPECT_NEAR(from.x, park.x, 1e-3f);
    EXPECT_NEAR(AngleDeg((enemy->GetEntity().Position() - from).xy()),
                rays[0]->GetEntity().Rotation(), 0.5f);
}

TEST_F(FireflyCombatTest, NoChargeWithoutTheSkillAnEnemyInReachOrAnActiveEnemy) {
    const struct {
        const char* why;
        bool skill;
        float enemyDistance;
        bool enemyActive;
        bool reusedLater;  // put back in the pool, then handed out again elsewhere
    } cases[] = {
        {"skill not bought", false, 6, true, false},
        {"enemy beyond 15 units", true, 17, true, false},
        {"enemy switched off", true, 6, false, false},
        {"enemy reused from the pool", true, 6, false, true},
    };
    swarm->CreateFlies(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Skills::FireflyCharge.SetBought(c.skill);
        const Vec3 park{30, 5, 0};
        StandInEnemy* enemy = MakeEnemy(park + Vec3{c.enemyDistance, 0, 0});
        swarm->Follow();
        swarm->SendOneToTarget(park);
        enemy->GetEntity().SetActive(c.enemyActive);
        Frames(1);
        if (c.reusedLater) enemy->GetEntity().SetActive(true);
        Seconds(1.2f);
        EXPECT_TRUE(enemy->Hits.empty());
        scene.Destroy(&enemy->GetEntity());
        Frames(1);
    }
}

TEST_F(FireflyCombatTest, OnlyAFireflyLostToAHitTakesRevenge) {
    const struct {
        bool skill;
        bool sufferedDamage;
        bool blast;
    } cases[] = {
        {true, true, true},
        {true, false, false},  // lives reduced, not lost
        {false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " hit " << c.sufferedDamage);
        Skills::FireflyRevenge.SetBought(c.skill);
        swarm->CreateFlies(1);
        swarm->Follow();
        Seconds(0.5f);
        const Vec3 lostAt = At(swarm->LastOne());
        swarm->ClearLastOne(c.sufferedDamage);
        const std::vector<BombBlaster*> blasts = Running<BombBlaster>();
        ASSERT_EQ(blasts.size(), c.blast ? 1u : 0u);
        if (c.blast) {
            const BombBlaster& b = *blasts[0];
            EXPECT_EQ(b.Damage(), 200);
            EXPECT_EQ(b.Type(), DamageType::FireflyRevenge);
            EXPECT_EQ(b.Radius(), 50);
            EXPECT_EQ(b.TargetTags(), std::vector<std::string>{"Enemy"});
            EXPECT_NEAR(b.GetEntity().Position().x, lostAt.x, 1e-4f);
        }
        Seconds(1);  // the blast plays out and goes back to the pool
        EXPECT_TRUE(Running<BombBlaster>().empty());
    }
}

TEST(FireflySprites, TheInsectAndTheEnergyOrbLoadAtTheirSizes) {
    engine::Scene scene;
    const struct {
        const char* path;
        float size;
    } sprites[] = {{"firefly/firefly", 1.5f}, {"firefly/energy", 0.4f}};
    for (const auto& s : sprites) {
        const std::string file =
            std::string(VELMORA_SOURCE_DIR "/assets/sprites/") + s.path + ".svg";
        ASSERT_TRUE(engine::SpriteLibrary::LoadFile(scene, file, s.path)) << file;
        const auto* sprite = scene.LoadResource<engine::Sprite>(s.path);
        ASSERT_NE(sprite, nullptr) << s.path;
        EXPECT_FLOAT_EQ(sprite->Size().x, s.size) << s.path;
        EXPECT_FLOAT_EQ(sprite->Size().y, s.size) << s.path;
    }
}

}  // namespace
