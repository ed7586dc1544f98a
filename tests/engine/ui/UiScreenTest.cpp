// The canvas keeps 900 units across the window's shorter side, so a layout made for a landscape
// screen still fits across a phone held upright.
#include <gtest/gtest.h>

#include "engine/ui/UiScreen.h"

using engine::UiScreen;
using engine::Vec2;

TEST(UiScreenTest, NineHundredUnitsAcrossTheShorterSide) {
    struct Case {
        float Width, Height;
        Vec2 Canvas;
    };
    const Case cases[] = {
        {1600, 900, {1600, 900}}, {1280, 720, {1600, 900}}, {2400, 600, {3600, 900}},
        {720, 1280, {900, 1600}}, {540, 960, {900, 1600}},  {900, 2100, {900, 2100}},
        {1000, 1000, {900, 900}},
    };
    for (const Case& c : cases) {
        const UiScreen screen = UiScreen::Of(c.Width, c.Height);
        const Vec2 size = screen.CanvasSize();
        EXPECT_NEAR(size.x, c.Canvas.x, 1e-2f) << c.Width << "x" << c.Height;
        EXPECT_NEAR(size.y, c.Canvas.y, 1e-2f) << c.Width << "x" << c.Height;
        // A touch at the window's top-right corner lands on the canvas's.
        const Vec2 corner = screen.PixelsToCanvas({c.Width, c.Height});
        EXPECT_NEAR(corner.x, c.Canvas.x, 1e-2f);
        EXPECT_NEAR(corner.y, c.Canvas.y, 1e-2f);
    }
}
