// What enemies know of the hero: the range that lists who is inside and grows with the level,
// and the facing that mirrors an enemy toward the hero.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/FaceHero.h"

namespace {

class AwarenessTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure()) return;
        Build(true);
        hero = Hero::Inst;
    }

    /// A range of `radius` (growing by `perLevel`) at the point, looking for `tag`.
    AggroDetection* MakeRange(engine::Vec2 at, float radius, float perLevel,
                              const char* tag = "Hero") {
        // Built inactive: the radius is worked out on activation, so collider, tag and growth must
        // be in place by then.
        engine::Entity* e = scene.CreateEntity("Range", nullptr, false);
        e->SetLayer(content::Layer::Sensor);
        e->SetPosition(engine::Vec3(at));
        auto* circle = e->AddComponent<engine::CircleCollider>(radius);
        circle->SetIsTrigger(true);
        auto* range = e->AddComponent<AggroDetection>();
        range->Collider = circle;
        range->TargetTag = tag;
        range->AdditionalRangePerLevel = perLevel;
        e->SetActive(true);
        return range;
    }
    /// An enemy-like body facing right, standing at x.
    FaceHero* MakeFacer(float x, bool continuous) {
        engine::Entity* e = scene.CreateEntity("Facer", nullptr, false);
        e->SetPosition({x, 0, 0});
        auto* face = e->AddComponent<FaceHero>();
        face->Continuous = continuous;
        e->SetActive(true);
        return face;
    }
    // Moves the body sideways only and keeps its height, so the hero stays at the level where he
    // stands.
    void PlaceHero(float x) { hero->Rb->SetPosition({x, hero->BodyPosition().y}); }

    Hero* hero = nullptr;
};

TEST_F(AwarenessTest, TheRangeGrowsWithTheLevelFromItsAuthoredRadiusEveryTime) {
    AggroDetection* range = MakeRange({500, 0}, 10, 0.5f);
    // Level 5 comes twice on purpose. Growth on top of the last radius would give 12.5 and then
    // 15, but it must be 12.5 both times, and 16 at level 12.
    for (int level : {5, 5, 12}) {
        range->GetEntity().SetActive(false);
        Level::Inst->Current = level;
        range->GetEntity().SetActive(true);
        EXPECT_FLOAT_EQ(range->Collider->Radius(), 10 + 0.5f * static_cast<float>(level));
    }
    AggroDetection* fixed = MakeRange({600, 0}, 10, 0);
    EXPECT_FLOAT_EQ(fixed->Collider->Radius(), 10);
}

TEST_F(AwarenessTest, OnlyTaggedActorsAreListedAndLeavingTheWorldListsNoExit) {
    AggroDetection* range = MakeRange({0, 1.6f}, 6, 0);
    int entered = 0, left = 0;
    // The subscriptions are declared after the counters they change, so they end first when the
    // test returns.
    engine::Subscription in = range->Enter.SubscribeScoped([&](IActor&) { ++entered; });
    engine::Subscription out = range->Exit.SubscribeScoped([&](IActor&) { ++left; });
    Frames(2);
    EXPECT_EQ(range->InRangeCount(), 1u) << "the hero stands inside";
    EXPECT_EQ(range->InRangeAt(0), static_cast<IActor*>(hero));

    // A hero-tagged collider with no actor above it, and an actor of another tag.
    engine::Entity* stray = scene.CreateEntity("Stray", nullptr, false);
    stray->SetTag("Hero");
    stray->SetPosition({1, 1, 0});
    stray->AddComponent<engine::CircleCollider>(0.5f)->SetIsTrigger(true);
    stray->SetActive(true);
    Target* other = MakeTarget({-1, 1.6f});
    other->GetEntity().SetTag("Enemy");
    Frames(2);
    // Still only the hero: the stray has the right tag but no actor, and the other is an actor
    // with the wrong tag.
    EXPECT_EQ(range->InRangeCount(), 1u);

    PlaceHero(40);
    Frames(2);
    EXPECT_EQ(range->InRangeCount(), 0u);
    EXPECT_EQ(left, 1);
    PlaceHero(0);
    Frames(2);
    ASSERT_EQ(range->InRangeCount(), 1u);
    // The hero is inside when the range goes off, so the list empties while the count of
    // departures stays at 1.
    range->GetEntity().SetActive(false);
    EXPECT_EQ(range->InRangeCount(), 0u);
    EXPECT_EQ(left, 1) << "a range switched off lets go without announcing departures";
    // The hero's first entry and his return. The stray and the other target raised nothing.
    EXPECT_EQ(entered, 2);
}

TEST_F(AwarenessTest, AnActorPutBackInThePoolIsNoLongerInRange) {
    AggroDetection* range = MakeRange({100, 1}, 6, 0, "Enemy");
    enemy::Enemy* e = Spawn(content::GroundFighter, {100, 0.05f});
    Frames(3);
    ASSERT_GT(range->InRangeCount(), 0u);
    EXPECT_EQ(range->InRangeAt(0), static_cast<IActor*>(e)) << "listed once per tagged collider";
    // No frame runs between this and the next check, so the range must drop the actor when it is
    // put away and not wait for the physics step.
    e->Disable();
    EXPECT_EQ(range->InRangeCount(), 0u) << "gone at once, before any contact ends";
    Frames(3);
    // The pool hands out the same object, now 200 units from the range. An entry kept by pointer
    // would wrongly bring it back into the list.
    EXPECT_EQ(Spawn(content::GroundFighter, {300, 0.05f}), e);
    Frames(3);
    EXPECT_EQ(range->InRangeCount(), 0u) << "its next life stands elsewhere";
}

TEST_F(AwarenessTest, AnEnemyTurnsToTheHeroOnceAndThenOnlyAfterALandingThatStays) {
    PlaceHero(0);
    FaceHero* face = MakeFacer(10, false);
    // 14 frames are 0.233 seconds and two more make 0.267, so the quarter second falls between the
    // two checks.
    Frames(14);
    EXPECT_TRUE(face->FacingRight) << "not before a quarter second";
    Frames(2);
    EXPECT_FALSE(face->FacingRight);
    // Facing left is done by a negative x scale, which mirrors the whole entity.
    EXPECT_LT(face->GetEntity().LocalScale().x, 0);

    PlaceHero(20);  // crosses over: nothing until it lands
    Seconds(1);
    EXPECT_FALSE(face->FacingRight);
    // Raising the running state's event stands for a landing. Together the waits below reach 0.45
    // and 0.55 seconds, either side of the half second.
    hero->Running.Event.Raise();
    Seconds(0.45f);
    EXPECT_FALSE(face->FacingRight) << "half a second after the landing";
    Seconds(0.1f);
    EXPECT_TRUE(face->FacingRight);

    hero->Running.Event.Raise();  // lands on the far side but crosses back in time
    PlaceHero(0);
    // The hero is on the left for only 0.2 seconds and back at 20 before the half second is over,
    // so the facing must not follow him there.
    Seconds(0.2f);
    PlaceHero(20);
    Seconds(0.5f);
    EXPECT_TRUE(face->FacingRight) << "judged by the side at the landing and after the wait";
    EXPECT_GT(face->GetEntity().LocalScale().x, 0);
}

TEST_F(AwarenessTest, AContinuousEnemyFollowsTheHerosSideWithinAQuarterSecond) {
    PlaceHero(0);
    FaceHero* face = MakeFacer(10, true);
    Frames(16);
    EXPECT_FALSE(face->FacingRight);
    // No landing is raised here: a continuous enemy looks again by itself, and 16 frames are just
    // over a quarter second.
    PlaceHero(20);
    Frames(16);
    EXPECT_TRUE(face->FacingRight);
    // It already faces right, so the x scale must stay positive. Flipping the sign on each call
    // would turn it left.
    face->ChangeDirection(true);
    EXPECT_GT(face->GetEntity().LocalScale().x, 0) << "turning twice the same way mirrors once";
}

}  // namespace
