/*
 * Checks a limited set of places that components can hold, and a check that turns true once its
 * condition has lasted for a given time. The holds tests use three components on one entity as
 * competing holders. The persistence tests alternate frames and calls to Check, since the elapsed
 * time is seen only when Check is called.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/util/CountingHolds.h"
#include "game/util/PersistenceCheck.h"

using Zindles::CountingHolds;
using Zindles::PersistenceCheck;

namespace {

struct Holder : engine::Component {};

class CountingHoldsTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Entity* e = scene.CreateEntity("holders");
    Holder* a = e->AddComponent<Holder>();
    Holder* b = e->AddComponent<Holder>();
    Holder* c = e->AddComponent<Holder>();
};

TEST_F(CountingHoldsTest, PlacesAreLimitedAndFreedByRelease) {
    CountingHolds holds(2);
    EXPECT_TRUE(holds.Acquire(a));
    EXPECT_TRUE(holds.Acquire(b));
    EXPECT_TRUE(holds.Acquire(a)) << "a holder that holds gets true at once";
    EXPECT_FALSE(holds.Acquire(c));
    EXPECT_FALSE(holds.IsAvailable(c));
    EXPECT_TRUE(holds.IsAvailable(a));
    // One release is enough although a acquired twice, so a repeated Acquire takes no second
    // place.
    holds.Release(a);
    EXPECT_TRUE(holds.Acquire(c));
    // Holders are listed in the order they acquired: b moves to the front when a leaves, and c
    // joins behind it.
    ASSERT_EQ(holds.Holders().size(), 2u);
    EXPECT_EQ(holds.Holders()[0].Get(), b);
    EXPECT_EQ(holds.Holders()[1].Get(), c);
    holds.Release(a);  // not holding: nothing happens
    EXPECT_EQ(holds.Holders().size(), 2u);
    holds.Reset();
    EXPECT_TRUE(holds.Holders().empty());
}

TEST_F(CountingHoldsTest, ADestroyedHolderGivesUpItsPlace) {
    CountingHolds holds(1);
    ASSERT_TRUE(holds.Acquire(a));
    EXPECT_FALSE(holds.IsAvailable(b));
    // Release is never called here; the place becomes free because its holder is gone.
    scene.Destroy(a);
    scene.Frame(1.0 / 60);
    EXPECT_TRUE(holds.Acquire(b));
}

void Frames(engine::Scene& s, int n) {
    for (int i = 0; i < n; ++i) s.Frame(1.0 / 60);
}

TEST(PersistenceCheckTest, TrueOnceTheConditionHeldLongEnoughWithoutABreak) {
    engine::Scene scene;
    PersistenceCheck check(0.5f);
    EXPECT_FALSE(check.Check(true));
    // The first true check starts the count at zero, so these 29 frames reach only 29/60 s, just
    // short of the half second.
    for (int i = 0; i < 29; ++i) {
        Frames(scene, 1);
        EXPECT_FALSE(check.Check(true)) << i;
    }
    Frames(scene, 1);
    EXPECT_TRUE(check.Check(true)) << "exactly half a second";
    EXPECT_NEAR(check.GoodFor(true), 0.5f, 1e-4f);

    EXPECT_FALSE(check.Check(false));
    EXPECT_EQ(check.GoodFor(false), 0);
    Frames(scene, 1);
    EXPECT_FALSE(check.Check(true)) << "one false check starts the count again";
    // The count began again at the true check just above, so 29 frames are too few and the 30th
    // completes the half second.
    Frames(scene, 29);
    EXPECT_FALSE(check.Check(true));
    Frames(scene, 1);
    EXPECT_TRUE(check.Check(true));
}

TEST(PersistenceCheckTest, ZeroLengthIsTrueAtTheFirstTrueCheckAndTimeStopsTheCount) {
    engine::Scene scene;
    PersistenceCheck instant(0);
    EXPECT_TRUE(instant.Check(true));
    PersistenceCheck slow(0.1f);
    slow.Check(true);
    // 60 frames would be a full second, ten times the required length, but at scale 0 none of it
    // counts.
    engine::Time::SetScale(0);
    Frames(scene, 60);
    EXPECT_FALSE(slow.Check(true)) << "game time, not real time";
    engine::Time::SetScale(1);
}

}  // namespace
