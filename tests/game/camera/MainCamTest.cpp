/*
 * Checks the main camera's holder: the camera it hands out, the frame rate it sets, and the box of
 * world space that counts as on screen. The box is empty of points until some frames have passed
 * and its size has been measured; from then on it moves with the camera. The last test asks
 * whether screen and world points fall on a UI element, which ties the same view to canvas pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/camera/MainCam.h"
#include "game/camera/RectHelper.h"

namespace {

constexpr double Frame = 1.0 / 60;

class MainCamTest : public ::testing::Test {
protected:
    MainCamTest() {
        engine::Screen::Reset();  // 1600 x 900
        // A rate other than 60, so that the 60 checked later can only have been set when the
        // camera woke.
        engine::Time::SetTargetFrameRate(30);
        entity = scene.CreateEntity("camera", nullptr, false);
        entity->SetPosition({5, 2, -10});
        camera = entity->AddComponent<engine::Camera>();
        camera->IsMain = true;
        main = entity->AddComponent<MainCam>();
        entity->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(Frame);
    }

    engine::Scene scene;
    engine::Entity* entity = nullptr;
    engine::Camera* camera = nullptr;
    MainCam* main = nullptr;
};

TEST_F(MainCamTest, HoldsItsCameraAndRunsTheGameAtSixty) {
    EXPECT_EQ(MainCam::Get(), camera);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    scene.Destroy(entity);
    Frames(1);
    EXPECT_EQ(MainCam::Get(), nullptr);
}

TEST_F(MainCamTest, NothingIsOnScreenUntilTheViewIsMeasured) {
    Frames(5);
    // Five frames are too few and eight are enough. Until then even the point straight ahead of
    // the camera counts as off screen, so callers must expect that answer at the start.
    EXPECT_FALSE(main->Measured());
    EXPECT_FALSE(main->BoundsOnZ().Contains({5, 2, 0}));
    Frames(3);
    ASSERT_TRUE(main->Measured());
    EXPECT_TRUE(main->BoundsOnZ().Contains({5, 2, 0}));
}

TEST_F(MainCamTest, TheViewBoxCoversTheScreenOnTheWorldPlaneAndFollowsTheCamera) {
    Frames(10);
    const MainCam::Box box = main->BoundsOnZ();
    EXPECT_NEAR(box.Extents.x, 17.5f * 16 / 9, 1e-3f);
    EXPECT_NEAR(box.Extents.y, 17.5f, 1e-3f);
    // The camera stands at z -10, so a depth of 10 just reaches the world plane: a point at z 0 is
    // inside and one at z 1 is not.
    EXPECT_NEAR(box.Extents.z, 10, 1e-4f);

    struct Case {
        engine::Vec3 point;
        bool inside;
    };
    entity->SetPosition({105, 2, -10});
    // No frame runs after the move, so the box has to use the camera's present position. Half the
    // width is 17.5 * 16 / 9 = 31.11: 31 is inside and 31.2 outside, as are 17 and 17.6 against
    // 17.5.
    for (const Case c : {Case{{105 + 31, 2 + 17, 0}, true}, Case{{105 - 31, 2 - 17, 0}, true},
                         Case{{105 + 31.2f, 2, 0}, false}, Case{{105, 2 + 17.6f, 0}, false},
                         Case{{5, 2, 0}, false}, Case{{105, 2, 1}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        EXPECT_EQ(main->BoundsOnZ().Contains(c.point), c.inside);
    }
    EXPECT_NEAR(main->BoundsOnZ().Extents.x, box.Extents.x, 1e-6f) << "measured once";
}

TEST_F(MainCamTest, RectHelperTellsWhetherAPointIsOnAnElement) {
    engine::Entity* root = scene.CreateEntity("canvas", nullptr, false);
    root->AddComponent<engine::Canvas>();
    engine::Entity* button = scene.CreateEntity("button", root, false);
    auto* rect = button->AddComponent<engine::UiRect>();
    rect->Size = {200, 100};  // centred: 700..900 by 400..500 on the 1600 x 900 canvas
    button->SetActive(true);
    root->SetActive(true);
    Frames(1);

    struct Case {
        engine::Vec2 pixels;
        bool inside;
    };
    for (const Case c : {Case{{800, 450}, true}, Case{{701, 401}, true}, Case{{690, 450}, false},
                         Case{{800, 510}, false}, Case{{-5, -5}, false}}) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << "," << c.pixels.y);
        EXPECT_EQ(RectHelper::IsTouchingScreenPoint(*rect, c.pixels), c.inside);
    }
    // The camera stands at (5, 2): that world point is the middle of the screen.
    EXPECT_TRUE(RectHelper::IsTouchingWorldPoint(*rect, {5, 2}));
    // 900 pixels show 35 units, about 25.7 pixels each, so 5 units left of the middle is near
    // pixel 671, short of the button's edge at 700.
    EXPECT_FALSE(RectHelper::IsTouchingWorldPoint(*rect, {0, 2}));
}

}  // namespace
