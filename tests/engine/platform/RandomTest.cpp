/*
 * Exercises the engine's random numbers: repeatable sequences, the even grid behind the values
 * from 0 to 1, and the limits of the ranges. The generator is shared static state that moves on
 * with every draw, so the tests that check sequences or loop over draws seed it first, which makes
 * a failure repeat. Whole-number ranges leave out their upper end, while float ranges may reach
 * both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

using engine::Random;

namespace {
// Mixes the three kinds of draw, 150 values in all, so a change in how much of the sequence any
// one of them uses shifts the values that follow.
std::vector<float> Draws(std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(Random::Value());
        values.push_back(static_cast<float>(Random::Range(-5, 5)));
        values.push_back(Random::Range(2.0f, 3.0f));
    }
    return values;
}
}  // namespace

TEST(RandomTest, ASeedRepeatsTheWholeSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    // The sequence is fixed by our own arithmetic on a standard engine, not by the library's
    // distributions, so a seed gives these numbers on every machine and every library version.
    Random::Seed(42);
    // These five results depend on the order of the calls: adding, removing or swapping a draw
    // changes what comes after it.
    EXPECT_EQ(Random::Range(0, 1000), 406);
    EXPECT_EQ(Random::Range(0, 1000), 824);
    EXPECT_EQ(Random::Range(0, 1000), 450);
    EXPECT_FLOAT_EQ(Random::Value(), 0.338724613f);
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 3.0f), 2.57986861f);
}

TEST(RandomTest, TheValueGridReachesBothEndsInEvenSteps) {
    EXPECT_EQ(Random::FromGrid(0), 0.0f);
    EXPECT_EQ(Random::FromGrid(Random::GridSteps), 1.0f);
    // Steps past the last one are held at 1 instead of going beyond it.
    EXPECT_EQ(Random::FromGrid(Random::GridSteps + 5), 1.0f);
    // The step is 1/2^24. A float carries 24 significant bits, so each multiple of it up to 1 can
    // be held exactly.
    EXPECT_EQ(Random::FromGrid(1), 1.0f / 16777216.0f);
    EXPECT_EQ(Random::FromGrid(Random::GridSteps / 2), 0.5f);
    // Every step is exact, so neighbouring steps never collapse into one float.
    for (std::uint32_t step : {1u, 1000u, Random::GridSteps / 3, Random::GridSteps - 1}) {
        // The first and last steps tried have 0 and GridSteps as neighbours, so both ends are
        // covered without the unsigned step wrapping below zero.
        EXPECT_LT(Random::FromGrid(step - 1), Random::FromGrid(step));
        EXPECT_LT(Random::FromGrid(step), Random::FromGrid(step + 1));
    }
}

TEST(RandomTest, WholeNumberRangesStayInsideAndCoverEveryValue) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // The upper end is left out, so -3 to 4 gives the seven values from -3 to 3, and 2000 draws
    // must show them all.
    EXPECT_EQ(seen.size(), 7u);

    struct Case {
        int min, max;
    };
    // An empty range and a reversed one both give the minimum, as do ranges with a single value in
    // them.
    for (const Case c : {Case{5, 5}, Case{5, 2}, Case{0, 1}, Case{INT_MIN, INT_MIN + 1}}) {
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    }
    for (int i = 0; i < 200; ++i) {
        // The widest range spans 4294967295 values, more than an int can hold, so its width has to
        // be worked out without signed overflow.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    // Nothing lies below 0, yet the call must return 0 rather than divide by it.
    EXPECT_EQ(Random::Below(0), 0u);
    EXPECT_EQ(Random::Below(1), 0u);
}

TEST(RandomTest, FloatRangesStayInsideInEitherDirection) {
    Random::Seed(9);
    for (int i = 0; i < 1000; ++i) {
        const float up = Random::Range(-2.0f, 6.0f);
        ASSERT_GE(up, -2.0f);
        ASSERT_LE(up, 6.0f);
        // Reversed float bounds still draw from between the two, unlike reversed whole-number
        // bounds, which give the first.
        const float down = Random::Range(1.0f, 0.5f);
        ASSERT_GE(down, 0.5f);
        ASSERT_LE(down, 1.0f);
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}
