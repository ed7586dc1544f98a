// Measured strings are remembered: a remembered width must be the width the font gives for that
// very text and size, however many strings come and go through the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextCache.h"

namespace {

struct Case {
    std::string Text;
    float Size;
};

std::vector<Case> ManyStrings() {
    std::vector<Case> cases;
    // More strings than the table keeps, the same words at several sizes, and texts of two lines.
    for (int i = 0; i < 900; ++i) {
        const std::string text = (i % 7 == 0 ? "Dash through " : "Score ") + std::to_string(i * 37) +
                                 (i % 11 == 0 ? "\nand hold" : "");
        cases.push_back({text, 12.0f + static_cast<float>(i % 5) * 9});
    }
    cases.push_back({"Tap", 20});
    cases.push_back({"Tap", 40});
    return cases;
}

TEST(TextCacheTest, ARememberedMeasurementIsTheFontsOwnForThatTextAndSizeThroughEvictions) {
    engine::TextCache truth(nullptr);
    if (!truth.HasFont()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const std::vector<Case> cases = ManyStrings();
    std::vector<engine::Vec2> first;
    for (const Case& c : cases) first.push_back(truth.Measure(c.Text, c.Size));
    ASSERT_NE(first[cases.size() - 1].x, first[cases.size() - 2].x) << "sizes must tell apart";

    engine::TextCache kept(nullptr);
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            // Forwards, backwards, then in strides: hits and evictions in every order.
            const std::size_t i = round == 0   ? k
                                  : round == 1 ? cases.size() - 1 - k
                                               : (k * 7) % cases.size();
            const engine::Vec2 m = kept.Measure(cases[i].Text, cases[i].Size);
            ASSERT_EQ(m.x, first[i].x) << cases[i].Text << " at " << cases[i].Size;
            ASSERT_EQ(m.y, first[i].y) << cases[i].Text << " at " << cases[i].Size;
        }
    }
    EXPECT_EQ(kept.Measure("", 20).x, 0);
}

}  // namespace
