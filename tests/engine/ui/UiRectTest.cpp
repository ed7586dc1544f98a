/*
 * Checks where UI rectangles end up, from layout through hit testing to the pixels handed to a
 * drawing surface. The table-driven cases set anchors, pivot, position and size on one element and
 * compare its bounds in canvas units, with y pointing up. The later tests build parents and
 * children, turn or scale them, and lay them out again, then draw through a RecordingDraw2D to
 * check the change to window pixels, where y points down.
 */
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include "RecordingDraw2D.h"
#include "UiTestScene.h"

namespace uitest {
namespace {

using engine::Vec2;

// One row of the layout table. The window is in pixels, everything from the anchors on is in
// fractions or canvas units, and what names the row in a failure.
struct LayoutCase {
    const char* what;
    int windowW, windowH;
    // Size is added to the span between the anchors, so with equal anchors it is the plain size.
    // Stretched over a 2000-unit canvas, -40 leaves 1960, centred from 20 to 1980. With anchors
    // and pivot at the top right, position -10 puts the right edge at 1990 and a width of 200 puts
    // the left edge at 1790.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 expectMin, expectMax;  // canvas units
};

// Joins the shared UI scene with a table row, so each case runs as its own test on a newly built
// scene.
class UiRectLayout : public UiTestScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiRectLayout, PlacesTheRectangleOnTheCanvas) {
    const LayoutCase& c = GetParam();
    // The window's shape decides the canvas width, and with it where the right-hand anchors lie,
    // so this comes before the layout is read.
    Ui->SetScreenSize(c.windowW, c.windowH);
    engine::Entity* e = Element("E", c.position, c.size);
    auto* rect = e->GetComponent<engine::UiRect>();
    // Anchors and pivot replace the ones Element set up, while position and size stay as passed.
    // Layout is asked for only after all three are written.
    rect->AnchorMin = c.anchorMin;
    rect->AnchorMax = c.anchorMax;
    rect->Pivot = c.pivot;

    const engine::UiBox box = rect->Layout().Bounds();
    // Compared within a thousandth of a unit, because scaling and fractional anchors go through
    // floating point.
    EXPECT_NEAR(box.Min.x, c.expectMin.x, 1e-3) << c.what;
    EXPECT_NEAR(box.Min.y, c.expectMin.y, 1e-3) << c.what;
    EXPECT_NEAR(box.Max.x, c.expectMax.x, 1e-3) << c.what;
    EXPECT_NEAR(box.Max.y, c.expectMax.y, 1e-3) << c.what;
}

// The canvas is 900 units high; at 2400 × 1080 it is 2000 units wide, at 1200 × 900 it is 1200.
INSTANTIATE_TEST_SUITE_P(AnchorsAndPivots, UiRectLayout,
                         ::testing::Values(LayoutCase{"centred, 16:9",
                                                      1600,
                                                      900,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {700, 400},
                                                      {900, 500}},
                                           LayoutCase{"centred, wide phone",
                                                      2400,
                                                      1080,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {900, 400},
                                                      {1100, 500}},
                                           LayoutCase{"top right corner, 16:9",
                                                      1600,
                                                      900,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -10},
                                                      {200, 100},
                                                      {1390, 790},
                                                      {1590, 890}},
                                           LayoutCase{"top right corner, wide phone",
                                                      2400,
                                                      1080,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -10},
                                                      {200, 100},
                                                      {1790, 790},
                                                      {1990, 890}},
                                           LayoutCase{"bottom left, pivot centre, 4:3",
                                                      1200,
                                                      900,
                                                      {0, 0},
                                                      {0, 0},
                                                      {.5f, .5f},
                                                      {100, 50},
                                                      {200, 100},
                                                      {0, 0},
                                                      {200, 100}},
                                           LayoutCase{"stretched with a margin, wide phone",
                                                      2400,
                                                      1080,
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {-40, -40},
                                                      {20, 20},
                                                      {1980, 880}},
                                           LayoutCase{"stretched across the top, 4:3",
                                                      1200,
                                                      900,
                                                      {0, 1},
                                                      {1, 1},
                                                      {.5f, 1},
                                                      {0, 0},
                                                      {0, 80},
                                                      {0, 820},
                                                      {1200, 900}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiTestScene, ChildRectanglesFollowTheirParentsPlacementTurnAndScale) {
    // The parent is centred on its position, so it covers 600 to 1000 across and 350 to 550 up.
    // The child's anchor and pivot are both the top right corner, so the two corners coincide at
    // (1000, 550).
    engine::Entity* parent = Element("Parent", {800, 450}, {400, 200}, nullptr, {0, 0}, {.5f, .5f});
    engine::Entity* child = Element("Child", {0, 0}, {100, 50}, parent, {1, 1}, {1, 1});
    const engine::UiRect* rect = child->GetComponent<engine::UiRect>();

    // Upright: the child sits in the parent's top right corner.
    engine::UiBox box = rect->Layout().Bounds();
    EXPECT_NEAR(box.Min.x, 900, 1e-3);
    EXPECT_NEAR(box.Max.y, 550, 1e-3);

    // Turning the parent a quarter turn about its centre carries the corner to the top left.
    parent->GetComponent<engine::UiRect>()->SetRotation(90);
    // From the centre (800, 450) the child spans 100 to 200 across and 50 to 100 up. A
    // counter-clockwise quarter turn maps (x, y) to (-y, x), giving -100 to -50 across and 100 to
    // 200 up, so its 100 x 50 shape now bounds 50 x 100.
    box = rect->Layout().Bounds();
    EXPECT_NEAR(box.Min.x, 700, 1e-3);
    EXPECT_NEAR(box.Max.x, 750, 1e-3);
    EXPECT_NEAR(box.Min.y, 550, 1e-3);
    EXPECT_NEAR(box.Max.y, 650, 1e-3);

    // Doubling the parent's scale doubles the child and its distance from the centre.
    parent->GetComponent<engine::UiRect>()->SetRotation(0);
    // The rotation is undone first so that scale is measured alone. The child's offsets of 100 to
    // 200 across become 200 to 400, hence 1000 to 1200, and its top goes from 100 to 200 above the
    // centre.
    parent->SetLocalScale({2, 2, 1});
    box = rect->Layout().Bounds();
    EXPECT_NEAR(box.Min.x, 1000, 1e-3);
    EXPECT_NEAR(box.Max.x, 1200, 1e-3);
    EXPECT_NEAR(box.Max.y, 650, 1e-3);
}

TEST_F(UiTestScene, HitTestFollowsARotatedRectangleNotItsBox) {
    engine::Entity* line = Element("Line", {800, 450}, {200, 20}, nullptr, {0, 0}, {.5f, .5f});
    auto* rect = line->GetComponent<engine::UiRect>();
    // Turned by 45 degrees, the 200 x 20 bar has an upright bounding box reaching about 78 units
    // from the centre each way, so both outer points below lie inside that box.
    rect->SetRotation(45);
    EXPECT_TRUE(rect->Contains({800, 450}));
    // Sixty units each way is about 85 along the bar, within its half length of 100.
    EXPECT_TRUE(rect->Contains({860, 510}));   // along the diagonal
    // The same distance now lies across the bar, far beyond its half thickness of 10.
    EXPECT_FALSE(rect->Contains({860, 390}));  // inside the box, off the line
}

TEST_F(UiTestScene, DrawingMapsCanvasUnitsToWindowPixelsFromTheTopLeft) {
    Image("Panel", {10, 20}, {200, 100});  // lower-left pivot and anchor
    RecordingDraw2D draw(2400, 1080);      // 1.2 pixels per unit
    Ui->DrawOverlay(draw);
    // Stops the test here if the count is wrong, since the next line reads the first record.
    ASSERT_EQ(draw.Calls.size(), 1u);
    const engine::PixelRect r = draw.Calls[0].Rect;
    EXPECT_NEAR(r.x, 12, 1e-3);
    EXPECT_NEAR(r.w, 240, 1e-3);
    EXPECT_NEAR(r.h, 120, 1e-3);
    // Canvas y grows upwards and pixel y downwards, so the panel's top edge at 120 units, or 144
    // pixels, becomes 1080 - 144 = 936.
    EXPECT_NEAR(r.y, 1080 - (20 + 100) * 1.2f, 1e-3);
}

TEST_F(UiTestScene, TurnedImagesGoToTheSurfaceAsTurnedSprites) {
    engine::Entity* e = Image("Needle", {800, 450}, {200, 20});
    // Moving the pivot to the middle of the left edge shifts the bar too: its position now marks
    // that point, so unturned it covers 800 to 1000 across and 440 to 460 up.
    e->GetComponent<engine::UiRect>()->Pivot = {0, .5f};
    e->GetComponent<engine::UiRect>()->SetRotation(30);
    auto* image = e->GetComponent<engine::UiImage>();
    image->Sprite = FakeSprite();
    image->FillAmount = 0.25f;
    // At 900 pixels high a canvas unit is one pixel, so the numbers below need no scaling.
    RecordingDraw2D draw(1600, 900);
    Ui->DrawOverlay(draw);
    ASSERT_EQ(draw.Calls.size(), 1u);
    const DrawCall& call = draw.Calls[0];
    EXPECT_EQ(call.What, DrawCall::Kind::Sprite);
    // The angle travels beside an unturned rectangle; the surface is expected to turn it about the
    // pivot. Rect is therefore checked at its full 200 width and not as the bounds of the turned
    // bar.
    EXPECT_NEAR(call.Degrees, 30, 1e-3);
    EXPECT_NEAR(call.Pivot.x, 0, 1e-6);
    EXPECT_NEAR(call.Pivot.y, .5f, 1e-6);
    EXPECT_NEAR(call.Rect.x, 800, 1e-3);  // the pivot stays where the layout put it
    EXPECT_NEAR(call.Rect.y, 900 - 460, 1e-3);
    EXPECT_NEAR(call.Rect.w, 200, 1e-3);
    // The fill amount is passed on as it is and does not shrink the rectangle, which keeps its
    // full width above.
    EXPECT_FLOAT_EQ(call.Fill, 0.25f);
}

}  // namespace
}  // namespace uitest
