/*
 * Checks two ways of reading a decimal. ParseDecimal accepts a text only if the whole of it is a
 * number, while TakeDecimal reads a number off the front of a string_view and moves the view past
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/core/Decimal.h"

namespace {

TEST(DecimalTest, WholeNumbersReadOnlyInTheOneForm) {
    struct Case {
        std::string_view text;
        std::optional<float> value;
    };
    // 1e99 is well formed but beyond the range of float, and gives nothing rather than infinity.
    // The last case shows that not even a space may follow the number.
    for (const Case& c : {Case{"12", 12.0f}, Case{"-0.5", -0.5f}, Case{".25", 0.25f},
                          Case{"3.", 3.0f}, Case{"1e3", 1000.0f}, Case{"2E-1", 0.2f},
                          Case{"+1", std::nullopt}, Case{"0x10", std::nullopt},
                          Case{"inf", std::nullopt}, Case{"nan", std::nullopt},
                          Case{"1e", std::nullopt}, Case{"1e99", std::nullopt},
                          Case{"", std::nullopt}, Case{"-", std::nullopt}, Case{"1 ", std::nullopt}}) {
        SCOPED_TRACE(std::string(c.text));
        const std::optional<float> read = engine::ParseDecimal(c.text);
        ASSERT_EQ(read.has_value(), c.value.has_value());
        if (read) EXPECT_FLOAT_EQ(*read, *c.value);
    }
}

TEST(DecimalTest, TakingANumberLeavesWhatFollowsIt) {
    std::string_view text = "10.5px 2em";
    float value = 0;
    ASSERT_TRUE(engine::TakeDecimal(text, value));
    EXPECT_FLOAT_EQ(value, 10.5f);
    EXPECT_EQ(text, "px 2em");
    text = "2em";
    ASSERT_TRUE(engine::TakeDecimal(text, value));
    EXPECT_EQ(text, "em") << "an exponent needs digits; 'em' is a unit";
    text = "px";
    EXPECT_FALSE(engine::TakeDecimal(text, value));
    // A failed read leaves the view where it was, so the caller can try something else on it.
    EXPECT_EQ(text, "px");
}

}  // namespace
