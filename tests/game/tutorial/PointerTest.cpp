// The tutorial's bouncing arrows: where they stand over their target along the triangle wave of
// real time, which way they point, and that they leave with their target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "game/tutorial/ArrowBounce.h"
#include "game/tutorial/Pointer.h"
#include "game/tutorial/PointerUI.h"

namespace {

float Wrap360(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
}

TEST(ArrowBounceTest, RunsOutAlongItsAngleAndBackAndPointsAtItsParent) {
    struct Case {
        float angle, offset, distance, duration;
        double elapsed;
        float expectedReach;  // distance from the parent
    };
    const Case cases[] = {
        {90, 2, 3, 0.5f, 0, 2},        // starts at the offset
        {90, 2, 3, 0.5f, 0.25, 3.5f},  // half way out
        {90, 2, 3, 0.5f, 0.5, 5},      // furthest after one duration
        {90, 2, 3, 0.5f, 0.75, 3.5f},  // on the way back
        {90, 2, 3, 0.5f, 1.0, 2},      // and home after two
        {300, 200, 300, 0.5f, 0.5, 500},
        {300, 200, 300, 0.5f, 10.25, 350},  // the same wave, over and over
    };
    for (const Case& c : cases) {
        const ArrowBounce at = ArrowBounce::At(c.angle, c.offset, c.distance, c.duration, c.elapsed);
        EXPECT_NEAR(at.Position.Length(), c.expectedReach, 1e-3f) << c.angle << " at " << c.elapsed;
        const float direction = std::atan2(at.Position.y, at.Position.x) * 57.29578f;
        EXPECT_NEAR(Wrap360(direction), Wrap360(c.angle), 1e-2f) << "out along its angle";
        EXPECT_NEAR(Wrap360(at.Rotation), Wrap360(c.angle + 180), 1e-3f) << "pointing back";
    }
}

class PointerTest : public ::testing::Test {
protected:
    PointerTest() {
        scene.RegisterTemplate(Pointer::TypeName,
                               [](engine::Entity& root) { root.AddComponent<Pointer>(); });
        scene.RegisterTemplate(PointerUI::TypeName, [](engine::Entity& root) {
            root.AddComponent<engine::UiRect>();
            root.AddComponent<PointerUI>();
        });
        target = scene.CreateEntity("Kunai Counter");
        Frames(1);
    }
    ~PointerTest() override { engine::Time::SetScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }

    engine::Scene scene;
    engine::Entity* target = nullptr;
};

TEST_F(PointerTest, AnInterfaceArrowBouncesOnRealTimeWhileTheGameStandsStill) {
    engine::Time::SetScale(0);  // a lesson waits for the player
    PointerUI* arrow = PointerUI::Create(*target, 300);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetEntity().Parent(), target);
    EXPECT_NEAR(arrow->GetEntity().LocalPosition().xy().Length(), 200, 1e-3f);
    EXPECT_NEAR(Wrap360(arrow->GetEntity().LocalRotation()), 120, 1e-3f);
    Frames(30);  // half a second
    EXPECT_NEAR(arrow->GetEntity().LocalPosition().xy().Length(), 500, 1);
    const engine::Vec2 p = arrow->GetEntity().LocalPosition().xy();
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.y, 0) << "below and to the right, from 300 degrees";
    Frames(30);
    EXPECT_NEAR(arrow->GetEntity().LocalPosition().xy().Length(), 200, 1);
}

TEST_F(PointerTest, AnArrowIsDestroyedOnRequestOrWithItsTarget) {
    engine::Handle<Pointer> first = Pointer::Create(*target, 90);
    ASSERT_TRUE(first);
    first->Destroy();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(target->ChildCount(), 0u);

    // A target going back to a pool takes its arrow out of the scene, not along into the pool.
    engine::Handle<Pointer> second = Pointer::Create(*target, 90);
    target->SetActive(false);
    Frames(1);
    EXPECT_FALSE(second);
    target->SetActive(true);
    Frames(1);
    EXPECT_EQ(target->ChildCount(), 0u);
}

}  // namespace
