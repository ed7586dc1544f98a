/*
 * Checks the timers and use counters that limit how often something may happen. Time moves only
 * when a test runs frames of a sixtieth of a second on a scene, so limits can be met to the exact
 * frame. The clocks for time and pause are shared by all scenes, which is why the tests make a new
 * scene first.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/AttackAttempts.h"
#include "game/core/PauseClock.h"
#include "game/core/Throttle.h"

using Zindles::Throttle;

namespace {

void Frames(engine::Scene& s, int n) {
    for (int i = 0; i < n; ++i) s.Frame(1.0 / 60);
}

TEST(ThrottleTest, ReadyAtOnceThenWaitsItsInterval) {
    engine::Scene scene;
    Throttle t(2);
    EXPECT_TRUE(t.IsReady(false));
    EXPECT_TRUE(t.IsReady(false)) << "IsReady(false) changes nothing";
    EXPECT_TRUE(t.IsReady());
    // The IsReady() above also restarted the wait. Two seconds are 120 frames, so 119 are one too
    // few.
    Frames(scene, 119);
    EXPECT_FALSE(t.IsReady());
    Frames(scene, 1);
    EXPECT_TRUE(t.IsReady()) << "exactly the interval is ready";
}

TEST(ThrottleTest, ResetPercentagesAndDonePercent) {
    engine::Scene scene;
    Throttle t(1);
    t.Reset();
    EXPECT_FALSE(t.IsReady(false));
    // The argument is the share of the interval counted as already done. 1 is ready at once, while
    // 0.5 plus a full second of a one-second interval gives 1.5.
    t.Reset(1);
    EXPECT_TRUE(t.IsReady(false));
    t.Reset(0.5f);
    Frames(scene, 60);
    EXPECT_NEAR(t.DonePercent(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(t.DonePercentClamped(), 1.0f);
}

TEST(ThrottleTest, ClocksScaledAndUnscaled) {
    engine::Scene scene;
    Throttle scaled(0.5f, Throttle::Type::Scaled), real(0.5f);
    scaled.Reset();
    real.Reset();
    engine::Time::SetScale(0);
    Frames(scene, 60);
    EXPECT_FALSE(scaled.IsReady(false));
    EXPECT_TRUE(real.IsReady(false));
}

TEST(ThrottleTest, UnscaledClocksStandStillWhileTheGameIsPausedAndRunOnFromThere) {
    engine::Scene scene;  // a new scene starts with the clock running
    Throttle invincible(2), scaled(2, Throttle::Type::Scaled);
    Frames(scene, 30);
    invincible.Reset();
    scaled.Reset();
    Frames(scene, 60);
    const float realBefore = PauseClock::Now();
    PauseClock::Pause();
    PauseClock::Pause();  // a second pause changes nothing
    engine::Time::SetScale(0);
    Frames(scene, 600);
    EXPECT_FLOAT_EQ(PauseClock::Now(), realBefore);
    EXPECT_EQ(PauseClock::Delta(), 0);
    EXPECT_NEAR(invincible.DonePercent(), 0.5f, 1e-3f) << "ten seconds paused count for nothing";
    PauseClock::Resume();
    // One of the two seconds had passed before the pause, so 60 frames are left: 59 are not enough
    // and the next one is.
    Frames(scene, 59);
    EXPECT_FALSE(invincible.IsReady(false));
    Frames(scene, 1);
    EXPECT_TRUE(invincible.IsReady(false)) << "the second it had left, after the pause";
    EXPECT_FALSE(scaled.IsReady(false)) << "game time still stands at scale 0";
    engine::Time::SetScale(1);
    PauseClock::Pause();
    engine::Scene next;
    EXPECT_FALSE(PauseClock::Paused()) << "a new scene is not paused";
}

TEST(AttemptsCounterTest, ChangesAndTheirEvents) {
    AttemptsCounter c(2);
    int changes = 0;
    c.OnChange.Subscribe([&] { ++changes; });
    c.Use();
    c.Use();
    c.Use();
    EXPECT_EQ(c.Remaining(), -1) << "no lower bound";
    EXPECT_FALSE(c.Available());
    // Zero refills the count but keeps the old maximum of 2, while Reset(5) below replaces it.
    c.Reset(0);
    EXPECT_EQ(c.Remaining(), 2);
    EXPECT_EQ(c.Max, 2);
    c.ReclaimClamped(1);
    EXPECT_EQ(c.Remaining(), 2);
    EXPECT_TRUE(c.Maxed());
    // Unlike ReclaimClamped, this may pass the maximum: 2 + 3 = 5.
    c.Reclaim(3);
    EXPECT_EQ(c.Remaining(), 5);
    c.Reset(5);
    EXPECT_EQ(c.Max, 5);
    EXPECT_EQ(changes, 7) << "every change raises, even one that keeps the value";
}

TEST(AttemptsCounterTest, PendingAttackNeedsTargetsAndUses) {
    AttackAttempts a(1);
    EXPECT_FALSE(a.PendingAttack());
    a.Targets.push_back({1, 2});
    a.Targets.push_back({3, 4});  // beyond the starting capacity: the queue grows
    EXPECT_TRUE(a.PendingAttack());
    // The only use is spent, so nothing is pending although both targets still wait in the queue.
    a.Use();
    EXPECT_FALSE(a.PendingAttack());
    EXPECT_EQ(a.Targets.pop_front(), (engine::Vec2{1, 2}));
    a.ClearTargets();
    EXPECT_TRUE(a.Targets.empty());
    EXPECT_EQ(a.Remaining(), 0);
}

}  // namespace
