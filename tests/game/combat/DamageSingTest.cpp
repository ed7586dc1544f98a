// The slash mark: opens into a streak, flattens away, and goes back to the pool on time.
#include <gtest/gtest.h>

#include "CombatFixture.h"

namespace combattest {
namespace {

using DamageSingTest = CombatFixture;

// Takes slash marks from the pool, steps game time and compares their scale, colour and active
// state at chosen moments. A mark starts at zero scale, is widest halfway through its time with a
// height a quarter of its size, then flattens and is put away. Later tests depend on that return:
// they wait past a mark's duration before expecting the same instance, or room under the limit,
// again.
void ExpectScale(const engine::Entity& e, float x, float y) {
    EXPECT_NEAR(e.LocalScale().x, x, 1e-4f);
    EXPECT_NEAR(e.LocalScale().y, y, 1e-4f);
}

TEST_F(DamageSingTest, SizeTwoForAQuarterSecondIsTwoByHalfMidwayFlatAtTheEndThenIdle) {
    // 80 frames a second, so 0.125 s and 0.25 s fall on frame boundaries.
    const double step = 1.0 / 80;
    DamageSing* sing = DamageSing::Create({2, 3}, 30, 2, 0.25f);
    ASSERT_NE(sing, nullptr);
    engine::Entity& e = sing->GetEntity();
    EXPECT_EQ(e.Position(), (engine::Vec3{2, 3, 0}));
    EXPECT_FLOAT_EQ(e.Rotation(), 30);
    ExpectScale(e, 0, 0);
    EXPECT_EQ(sing->Sr->Color, DamageSing::Magenta);

    // Ten frames of 1/80 second land exactly on the midpoint. At 60 frames a second it would fall
    // between two frames.
    Seconds(0.125, step);
    ExpectScale(e, 2, 0.5f);
    EXPECT_TRUE(e.ActiveSelf());
    Seconds(0.125, step);
    ExpectScale(e, 2, 0);
    EXPECT_FALSE(e.ActiveSelf()) << "put away as soon as it is flat";
    Frames(1, step);
    EXPECT_TRUE(sing->Reusable) << "back in the pool right after";
}

TEST_F(DamageSingTest, AReusedMarkStartsClosedAndMagentaAgain) {
    DamageSing* first = DamageSing::Create({0, 0}, 0, 2, 0.25f)->SetColor({0.25f, 0, 0.25f, 1});
    EXPECT_EQ(first->Sr->Color, (engine::Color{0.25f, 0, 0.25f, 1}));
    // Longer than the mark's 0.25 seconds, so it is back in the pool before the next Create.
    Seconds(0.3);
    DamageSing* second = DamageSing::Create({1, 0}, 45, 3, 0.5f);
    ASSERT_EQ(second, first);
    ExpectScale(second->GetEntity(), 0, 0);
    EXPECT_EQ(second->Sr->Color, DamageSing::Magenta);
    Seconds(0.25);
    ExpectScale(second->GetEntity(), 3, 0.75f);
}

TEST_F(DamageSingTest, AStormOfHitsDrawsNoMoreMarksThanTheBoundAndThePoolStopsThere) {
    int drawn = 0;
    // No frame passes inside the loop, so no mark can expire, and the last ten calls must return
    // null.
    for (std::size_t i = 0; i < DamageSing::MostAtOnce + 10; ++i)
        drawn += DamageSing::Create({0, 0}, 0, 2, 1) ? 1 : 0;
    EXPECT_EQ(drawn, static_cast<int>(DamageSing::MostAtOnce));
    EXPECT_EQ(Cacher::Inst->InstancesOf(DamageSing::GetTemplate())->size(), DamageSing::MostAtOnce);
    Seconds(1.1);
    EXPECT_NE(DamageSing::Create({0, 0}, 0, 2, 1), nullptr) << "marks come again once some are gone";
}

TEST_F(DamageSingTest, PuttingAMarkAwayEarlyStopsItsSteps) {
    DamageSing* sing = DamageSing::Create({0, 0}, 0, 2, 1);
    Seconds(0.25);
    const engine::Vec3 cut = sing->GetEntity().LocalScale();
    sing->Disable();
    Frames(1);
    // Switches the entity on directly instead of through Create, so nothing starts new steps. Any
    // leftover ones would change the scale or put the mark away within the next second, as only
    // 0.75 seconds of them remained.
    sing->GetEntity().SetActive(true);
    Seconds(1);
    EXPECT_EQ(sing->GetEntity().LocalScale(), cut) << "nothing resumed the old steps";
    EXPECT_TRUE(sing->GetEntity().ActiveSelf());
}

}  // namespace
}  // namespace combattest
