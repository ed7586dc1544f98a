/*
 * Checks random helpers by drawing many times and testing the results against ranges or
 * proportions. The statistical tests seed the shared generator first, so that their draws can be
 * repeated. The non-repeating picker is instead checked against its own recent results, which must
 * hold for any sequence.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/platform/Random.h"
#include "game/util/RandomUtil.h"

using Zindles::RandomUtil;

namespace {

TEST(RandomUtilTest, ChanceComesUpInProportion) {
    engine::Random::Seed(7);
    struct Case {
        float positive;
        double low, high;
    };
    // Chances above 1 and below 0 must act as certain and impossible. For 0.2 the band allows 1800
    // to 2200 hits in 10000 draws.
    for (const Case& c :
         {Case{0.2f, 0.18, 0.22}, Case{1.5f, 1, 1}, Case{1, 1, 1}, Case{-1, 0, 0}}) {
        int hits = 0;
        const int draws = 10000;
        for (int i = 0; i < draws; ++i) hits += RandomUtil::Chance(c.positive) ? 1 : 0;
        EXPECT_GE(hits / double(draws), c.low) << c.positive;
        EXPECT_LE(hits / double(draws), c.high) << c.positive;
    }
}

TEST(RandomUtilTest, SignAndPicksStayInRange) {
    engine::Random::Seed(11);
    std::vector<int> list{10, 20, 30};
    int seen[3] = {0, 0, 0}, plus = 0;
    for (int i = 0; i < 3000; ++i) {
        const int s = RandomUtil::Sign();
        ASSERT_TRUE(s == 1 || s == -1);
        plus += s > 0;
        const int idx = RandomUtil::GetRandomIndex(list);
        ASSERT_TRUE(idx >= 0 && idx < 3);
        ++seen[idx];
        const int v = RandomUtil::GetRandom(list);
        ASSERT_TRUE(v == 10 || v == 20 || v == 30);
    }
    // An even pick gives about 1000 per index, so 800 leaves room for chance but still catches a
    // neglected element.
    for (int n : seen) EXPECT_GT(n, 800);
    EXPECT_NEAR(plus, 1500, 150);
    const int arr[] = {4, 5};
    const int picked = RandomUtil::GetRandom(arr);
    EXPECT_TRUE(picked == 4 || picked == 5);
}

TEST(RandomUtilTest, NonRepeatingNeverRepeatsItsRecentResults) {
    engine::Random::Seed(3);
    RandomUtil::NonRepeatingRandom pick(2);
    // Mirrors the picker's memory of two: with five choices, three are always left to draw from.
    std::deque<int> last;
    for (int i = 0; i < 2000; ++i) {
        const int v = pick.Next(5);
        ASSERT_TRUE(v >= 0 && v < 5);
        for (int old : last) ASSERT_NE(v, old) << "draw " << i;
        last.push_back(v);
        if (last.size() > 2) last.pop_front();
    }
}

TEST(RandomUtilTest, NonRepeatingWithTooFewChoicesCyclesInsteadOfHanging) {
    RandomUtil::NonRepeatingRandom pick(3);
    std::vector<int> got;
    // A memory of three covers all three choices, so no fresh one is left after the third draw and
    // the order simply repeats.
    for (int i = 0; i < 9; ++i) got.push_back(pick.Next(3));
    for (int i = 3; i < 9; ++i) EXPECT_EQ(got[i], got[i - 3]) << "least recent comes back";
    EXPECT_EQ(pick.Next(0), 0);
    RandomUtil::NonRepeatingRandom none(0);
    EXPECT_LT(none.Next(2), 2);
}

}  // namespace
