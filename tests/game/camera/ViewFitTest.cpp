// The view keeps 35 units across the window's shorter side, the ground where it was above the
// bottom edge, and the hero in sight about a third of the way in.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/CamFollow.h"
#include "game/camera/MainCam.h"
#include "game/camera/ViewFit.h"

namespace {

TEST(ViewFitTest, TheShorterSideShowsThirtyFiveUnitsAndANarrowViewLeadsLess) {
    struct Case {
        int Width, Height;
        float HalfHeight;
        int Lead;
    };
    const Case cases[] = {
        {1600, 900, 17.5f, 10},  {1280, 720, 17.5f, 10},  {2100, 900, 17.5f, 10},
        {2400, 600, 17.5f, 10},  {900, 900, 17.5f, 6},    {540, 960, 31.111f, 6},
        {720, 1280, 31.111f, 6}, {900, 2100, 40.833f, 6}, {0, 0, 17.5f, 10},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ViewFit::HalfHeightFor(35, c.Width, c.Height), c.HalfHeight, 1e-3f)
            << c.Width << "x" << c.Height;
        EXPECT_EQ(ViewFit::LeadFor(10, 35, c.Width, c.Height), c.Lead)
            << c.Width << "x" << c.Height;
    }
}

class ViewFitSceneTest : public ::testing::Test {
protected:
    ViewFitSceneTest() { engine::Screen::SetSize(540, 960); }
    ~ViewFitSceneTest() override { engine::Screen::Reset(); }

    void Build() {
        eye = scene.CreateEntity("camera", nullptr, false);
        eye->SetPosition({0, 7, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->IsMain = true;
        camera->OrthographicSize = 17.5f;
        main = eye->AddComponent<MainCam>();
        follow = eye->AddComponent<CamFollow>();
        eye->AddComponent<ViewFit>();
        eye->SetActive(true);
    }
    float BottomEdge() const { return eye->Position().y - camera->OrthographicSize; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }

    engine::Scene scene;
    engine::Entity* eye = nullptr;
    engine::Camera* camera = nullptr;
    MainCam* main = nullptr;
    CamFollow* follow = nullptr;
};

TEST_F(ViewFitSceneTest, APortraitWindowIsFramedBeforeAnythingIsDrawnAndAResizeFramesItAgain) {
    Build();
    // Framed as the camera wakes: the pictures are made for this view, not the landscape one.
    EXPECT_NEAR(camera->OrthographicSize, 31.111f, 1e-3f);
    EXPECT_NEAR(BottomEdge(), -10.5f, 1e-3f);
    EXPECT_EQ(follow->Offset, 6);
    Frames(10);
    ASSERT_TRUE(main->Measured());
    EXPECT_NEAR(main->BoundsOnZ().Extents.x, 17.5f, 1e-3f);

    engine::Screen::SetSize(1280, 720);
    Frames(1);
    EXPECT_NEAR(camera->OrthographicSize, 17.5f, 1e-3f);
    EXPECT_NEAR(BottomEdge(), -10.5f, 1e-3f);
    EXPECT_EQ(follow->Offset, 10);
    // What counts as on screen follows the new view at once.
    EXPECT_NEAR(main->BoundsOnZ().Extents.x, 17.5f * 16 / 9, 1e-3f);
    EXPECT_NEAR(main->BoundsOnZ().Extents.y, 17.5f, 1e-3f);
}

}  // namespace
