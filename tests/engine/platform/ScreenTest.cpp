/*
 * Checks the defaults of Screen and that sizes and densities unfit as divisors leave the last good
 * ones in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"

using engine::Screen;

TEST(ScreenTest, DefaultsAndSizesThatCannotBeDividedByAreIgnored) {
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 1600);
    EXPECT_EQ(Screen::Height(), 900);
    EXPECT_EQ(Screen::Dpi(), 160.0f);

    // Values other than the defaults, so an ignored call can be told from one that resets.
    Screen::SetSize(1280, 720);
    Screen::SetDpi(320.0f);
    struct Case {
        int width, height;
    };
    // A pair with one bad side is refused whole: 1920 by 0 must not change the width.
    for (const Case c : {Case{0, 0}, Case{1920, 0}, Case{0, 1080}, Case{-1, 500}}) {
        Screen::SetSize(c.width, c.height);
    }
    for (const float dpi : {0.0f, -3.0f, NAN, INFINITY}) Screen::SetDpi(dpi);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::Dpi(), 320.0f);
    Screen::Reset();
}
