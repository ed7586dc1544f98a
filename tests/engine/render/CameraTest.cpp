// The camera's conversions: touches arrive in pixels from the bottom left and must land on the
// world point drawn under them.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The size is shared by the whole process, so it is fixed here for the pixel numbers below and
    // reset afterwards.
    void SetUp() override { Screen::SetSize(1600, 900); }
    void TearDown() override { Screen::Reset(); }

    Camera* MakeCamera(Vec3 at, bool main = true) {
        Entity* e = scene.CreateEntity("camera", nullptr, false);
        e->SetPosition(at);
        Camera* camera = e->AddComponent<Camera>();
        camera->IsMain = main;
        // Activated last, so whatever reacts to activation finds the position and the main mark
        // already set.
        e->SetActive(true);
        return camera;
    }

    Scene scene;
};

TEST_F(CameraTest, ScreenCornersMapToTheVisibleRect) {
    Camera* camera = MakeCamera({10, 5, -10});
    // The default view is 35 units high, twice the orthographic size of 17.5, so 900 pixels give
    // about 25.7 per unit.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 900.0f / 35.0f);
    const WorldRect view = camera->VisibleRect();
    EXPECT_NEAR(view.Min.y, 5 - 17.5f, 1e-4);
    EXPECT_NEAR(view.Max.y, 5 + 17.5f, 1e-4);
    EXPECT_NEAR(view.Size().x, 35.0f * 16 / 9, 1e-3);
    // bottom left of the screen is the bottom left of the view, not the top left
    const Vec3 bottomLeft = camera->ScreenToWorldPoint(Vec2{0, 0});
    EXPECT_NEAR(bottomLeft.x, view.Min.x, 1e-4);
    EXPECT_NEAR(bottomLeft.y, view.Min.y, 1e-4);
    // The two-dimensional form lands on the world plane z = 0, even though the camera stands at
    // -10.
    EXPECT_EQ(bottomLeft.z, 0);
    const Vec3 topRight = camera->ScreenToWorldPoint(Vec3{1600, 900, 10});
    EXPECT_NEAR(topRight.x, view.Max.x, 1e-4);
    EXPECT_NEAR(topRight.y, view.Max.y, 1e-4);
    EXPECT_NEAR(topRight.z, 0, 1e-6);  // depth 10 in front of a camera at z -10
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
    struct Case {
        Vec3 camera;
        float size;
        Vec2 world;
    };
    // Covers the centre, a point on the top edge near the left one, cameras moved along either
    // axis, and a smaller view with the camera at z = 0.
    const Case cases[] = {
        {{0, 0, -10}, 17.5f, {0, 0}},      {{0, 0, -10}, 17.5f, {-31, 17.5f}},
        {{120, -3, -10}, 17.5f, {100, 2}}, {{0, 35, -10}, 17.5f, {4, 30}},
        {{5, 5, 0}, 2.0f, {6.25f, 3.5f}},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.camera);
        camera->OrthographicSize = c.size;
        const Vec3 pixels = camera->WorldToScreenPoint(Vec3{c.world});
        // Only x and y go back, so the depth plays no part in the round trip.
        const Vec3 back = camera->ScreenToWorldPoint(pixels.xy());
        EXPECT_NEAR(back.x, c.world.x, 1e-3) << c.world.x;
        EXPECT_NEAR(back.y, c.world.y, 1e-3) << c.world.y;
        // The scene keeps every camera made so far, so each is switched off before the next case
        // adds its own.
        camera->GetEntity().SetActive(false);
    }
}

TEST_F(CameraTest, PointsAboveTheCameraHaveLargerPixelY) {
    Camera* camera = MakeCamera({0, 0, -10});
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 800);
    EXPECT_FLOAT_EQ(centre.y, 450);
    // Depth is measured from the camera: 0 minus -10.
    EXPECT_FLOAT_EQ(centre.z, 10);
    const Vec3 above = camera->WorldToScreenPoint({0, 1, 0});
    // One world unit up must raise y by exactly one unit's worth of pixels, which fixes both
    // direction and scale.
    EXPECT_NEAR(above.y - centre.y, 900.0f / 35.0f, 1e-3);
}

TEST_F(CameraTest, MainIsTheActiveMarkedOrTaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Being active is not enough: without the mark or the tag this camera does not count as main.
    Camera* side = MakeCamera({}, false);
    EXPECT_EQ(Camera::Main(), nullptr);
    side->GetEntity().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), side);
    // The tag stays on but the camera is inactive, so it no longer counts, and the marked one
    // below has no rival.
    side->GetEntity().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* marked = MakeCamera({}, true);
    EXPECT_EQ(Camera::Main(), marked);
}

TEST_F(CameraTest, AMinimisedWindowDoesNotBreakConversions) {
    Camera* camera = MakeCamera({0, 0, -10});
    Screen::SetSize(0, 0);  // ignored: the last good size stays
    // The centre of the 1600 by 900 screen that is still in force.
    const Vec3 p = camera->ScreenToWorldPoint(Vec2{800, 450});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    camera->OrthographicSize = 0;  // a bad setting must not divide by zero
    const Vec3 q = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

}  // namespace
