// The ray beam: placed, turned and stretched between its two points, thinned away, given back.
#include <gtest/gtest.h>

#include "CombatFixture.h"

namespace combattest {
namespace {

using RayBlasterTest = CombatFixture;

TEST_F(RayBlasterTest, ABeamFromOriginToThreeFourIsFiveLongTurnedAndGoneAfterItsDuration) {
    const engine::Color yellow{1, 1, 0, 1};
    RayBlaster* ray = RayBlaster::Create({0, 0}, {3, 4}, yellow, 1, 0.5f);
    ASSERT_NE(ray, nullptr);
    engine::Entity& e = ray->GetEntity();
    EXPECT_NEAR(e.LocalScale().x, 5, 1e-5f);
    EXPECT_NEAR(e.LocalScale().y, 0.5f, 1e-5f);
    EXPECT_NEAR(e.Rotation(), 53.13f, 0.01f);
    EXPECT_EQ(ray->Renderer->MaterialColor, yellow);
    // The far end of the beam's unit length lands on the target.
    const engine::Vec2 end = e.TransformPoint({1, 0});
    EXPECT_NEAR(end.x, 3, 1e-4f);
    EXPECT_NEAR(end.y, 4, 1e-4f);

    // Half of the one-second duration has passed, so the width has dropped evenly from 0.5 to
    // 0.25.
    Seconds(0.5);
    EXPECT_NEAR(e.LocalScale().x, 5, 1e-5f) << "the beam keeps its length";
    EXPECT_NEAR(e.LocalScale().y, 0.25f, 0.01f) << "and thins out";
    Seconds(0.5);
    EXPECT_FALSE(e.ActiveSelf());
    EXPECT_NEAR(e.LocalScale().y, 0, 1e-6f);
}

TEST_F(RayBlasterTest, APooledBeamIsAimedAfreshEachTime) {
    RayBlaster* first = RayBlaster::Create({0, 0}, {3, 4}, {1, 1, 1, 1}, 0.1f, 1);
    Seconds(0.2);
    ASSERT_FALSE(first->GetEntity().ActiveSelf());
    RayBlaster* second = RayBlaster::Create({1, 1}, {1, -1}, {1, 0, 0, 1}, 0.25f, 2);
    // Getting the same instance back is what gives the checks below their meaning: place, length,
    // width and angle must all replace those of the first beam.
    ASSERT_EQ(second, first);
    engine::Entity& e = second->GetEntity();
    EXPECT_EQ(e.Position(), (engine::Vec3{1, 1, 0}));
    EXPECT_NEAR(e.LocalScale().x, 2, 1e-5f);
    EXPECT_NEAR(e.LocalScale().y, 2, 1e-5f);
    // The beam points straight down, which may be reported as -90 or as 270. Adding 360 and taking
    // the remainder turns both into 270.
    EXPECT_NEAR(std::fmod(e.Rotation() + 360, 360.0f), 270, 0.01f);
    Seconds(0.25);
    EXPECT_FALSE(e.ActiveSelf());
}

}  // namespace
}  // namespace combattest
