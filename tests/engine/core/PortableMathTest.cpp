/*
 * Measures PortableMath against the C library, counting error in steps between neighbouring
 * floats. One test sweeps even grids of inputs and keeps the worst distance, which may be at most
 * one; the other checks listed edge inputs, where the answer must match exactly, down to the sign
 * of zero. UlpsApart is the yardstick for both, and ForSpread feeds the sweeps.
 */
#include "engine/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using engine::PortableMath;

// Distance in representable floats: the game's own functions stay within one of the C
// library's correctly rounded neighbour (the library itself is within one of the truth).
long UlpsApart(float a, float b) {
    if (a == b) return 0;
    // Bit patterns rise in step with the value only within one sign, so floats of opposite sign
    // have no distance to subtract. A NaN lands here too, since it never compares equal, even to
    // itself.
    if (std::isnan(a) || std::isnan(b) || std::signbit(a) != std::signbit(b)) return 1L << 40;
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Neighbouring floats of one sign have consecutive patterns: 1.0f is 0x3F800000 and the next
    // float up is 0x3F800001, so they are 1 apart.
    return std::labs(static_cast<long>(ia) - static_cast<long>(ib));
}

// A fixed, even spread of inputs: the same on every run and machine.
template <class F>
void ForSpread(float lo, float hi, int count, F&& f) {
    // Both ends are included, so f runs count + 1 times. From -200 to 200 with count 400000 the
    // step is 0.001, and i = 200000 gives -200 + 200 = 0 exactly.
    for (int i = 0; i <= count; ++i) f(lo + (hi - lo) * static_cast<float>(i) / count);
}

TEST(PortableMath, StaysWithinOneFloatOfTheLibraryOverTheGamesRanges) {
    long worst = 0;
    ForSpread(-200.0f, 200.0f, 400000, [&](float x) {
        worst = std::max({worst, UlpsApart(PortableMath::Sin(x), std::sin(x)),
                          UlpsApart(PortableMath::Cos(x), std::cos(x))});
    });
    EXPECT_LE(worst, 1) << "sine and cosine";
    worst = 0;
    ForSpread(-50.0f, 50.0f, 2000, [&](float y) {
        ForSpread(-50.0f, 50.0f, 200, [&](float x) {
            worst = std::max(worst, UlpsApart(PortableMath::Atan2(y, x), std::atan2(y, x)));
        });
    });
    EXPECT_LE(worst, 1) << "atan2";
    worst = 0;
    ForSpread(-1.0f, 1.0f, 200000, [&](float x) {
        worst = std::max(worst, UlpsApart(PortableMath::Acos(x), std::acos(x)));
    });
    EXPECT_LE(worst, 1) << "acos";
    worst = 0;
    // e^80 is about 5.5e34 and e^-80 about 1.8e-35, so the sweep stays clear of overflow and of
    // subnormal floats; the edge test has inputs that lie beyond.
    ForSpread(-80.0f, 80.0f, 200000, [&](float x) {
        worst = std::max(worst, UlpsApart(PortableMath::Exp(x), std::exp(x)));
    });
    EXPECT_LE(worst, 1) << "exp";
    worst = 0;
    ForSpread(0.0f, 1.0f, 2000, [&](float x) {
        ForSpread(0.05f, 8.0f, 100, [&](float y) {
            worst = std::max(worst, UlpsApart(PortableMath::Pow(x, y), std::pow(x, y)));
        });
    });
    EXPECT_LE(worst, 1) << "pow of the eases' fractions";
}

TEST(PortableMath, EdgesAnswerAsTheLibraryDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"atan2(+0, +0)", PortableMath::Atan2(0.0f, 0.0f), std::atan2(0.0f, 0.0f)},
        {"atan2(-0, +0)", PortableMath::Atan2(-0.0f, 0.0f), std::atan2(-0.0f, 0.0f)},
        {"atan2(+0, -0)", PortableMath::Atan2(0.0f, -0.0f), std::atan2(0.0f, -0.0f)},
        {"atan2(-0, -1)", PortableMath::Atan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f)},
        {"atan2(1, 0)", PortableMath::Atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f)},
        {"atan2(-1, 0)", PortableMath::Atan2(-1.0f, 0.0f), std::atan2(-1.0f, 0.0f)},
        {"atan2(inf, 1)", PortableMath::Atan2(inf, 1.0f), std::atan2(inf, 1.0f)},
        {"atan2(1, -inf)", PortableMath::Atan2(1.0f, -inf), std::atan2(1.0f, -inf)},
        {"acos(1)", PortableMath::Acos(1.0f), std::acos(1.0f)},
        {"acos(-1)", PortableMath::Acos(-1.0f), std::acos(-1.0f)},
        {"pow(0, 2)", PortableMath::Pow(0.0f, 2.0f), std::pow(0.0f, 2.0f)},
        {"pow(0, 0)", PortableMath::Pow(0.0f, 0.0f), std::pow(0.0f, 0.0f)},
        {"pow(-2, 3)", PortableMath::Pow(-2.0f, 3.0f), std::pow(-2.0f, 3.0f)},
        {"pow(-2, 2)", PortableMath::Pow(-2.0f, 2.0f), std::pow(-2.0f, 2.0f)},
        {"exp(-200)", PortableMath::Exp(-200.0f), std::exp(-200.0f)},
        {"exp(100)", PortableMath::Exp(100.0f), std::exp(100.0f)},
        {"sin(0)", PortableMath::Sin(0.0f), 0.0f},
        {"cos(0)", PortableMath::Cos(0.0f), 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UlpsApart(c.got, c.want), 0) << c.what << ": " << c.got << " vs " << c.want;
        // UlpsApart counts +0 and -0 as equal, so the sign needs a check of its own: atan2(-0, +0)
        // must give -0, not +0.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what;
    }
    // NaN answers stay out of the table because UlpsApart does not return 0 for a NaN, even when
    // both sides are one.
    EXPECT_TRUE(std::isnan(PortableMath::Sin(inf)));
    EXPECT_TRUE(std::isnan(PortableMath::Acos(1.5f)));
    EXPECT_TRUE(std::isnan(PortableMath::Pow(-2.0f, 0.5f)));
    EXPECT_TRUE(std::isnan(PortableMath::Atan2(nan, 1.0f)));
}

}  // namespace
