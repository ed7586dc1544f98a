/*
 * Checks that logged events end up in the analytics file as one JSON object per line. Each test
 * logs through Analytics::LogEvent, reads the file back from the scratch folder with Lines and
 * parses what it finds. Comparing parsed JSON instead of text leaves key order and spacing open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/platform/Analytics.h"

using engine::Analytics;
using Json = nlohmann::json;

class AnalyticsTest : public ScratchFolder {
protected:
    // Splits at every newline, so a raw newline inside an event would show up as an extra line.
    // The newline ending the file adds no empty entry.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(Get(Analytics::FileName));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTheirParams) {
    Analytics::LogEvent(Analytics::LevelStart, {{Analytics::LevelParam, 3}});
    Analytics::LogEvent(Analytics::TutorialComplete);
    // 9000000000 does not fit in 32 bits, so a narrowed integer would be noticed.
    Analytics::LogEvent(
        "custom",
        {{"score", std::int64_t{9000000000}}, {"ratio", 0.5}, {"won", true}, {"who", "Kai"}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Json::parse(lines[0]),
              Json::parse(R"({"event":"level_start","params":{"level":3}})"));
    EXPECT_EQ(Json::parse(lines[1]), Json::parse(R"({"event":"tutorial_complete","params":{}})"));
    EXPECT_EQ(Json::parse(lines[2]),
              Json::parse(R"({"event":"custom","params":{"score":9000000000,"ratio":0.5,
                              "won":true,"who":"Kai"}})"));
}

TEST_F(AnalyticsTest, AnyTextStaysOneValidJsonLine) {
    // The zero character is appended separately because a C string literal would end at it. The
    // byte 0xFF is never valid UTF-8 and must come back as the replacement character, EF BF BD.
    const std::string nasty = std::string("quote\" back\\ line\n tab\t nul") + '\0' + " bad\xff";
    Analytics::LogEvent(nasty, {{nasty, nasty}, {"nan", std::nan("")}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The false turns parse exceptions off; bad JSON then gives a discarded value that the next
    // check can report.
    const Json event = Json::parse(lines[0], nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << lines[0];
    const std::string expected =
        std::string("quote\" back\\ line\n tab\t nul") + '\0' + " bad\xEF\xBF\xBD";
    EXPECT_EQ(event["event"], expected);
    EXPECT_EQ(event["params"][expected], expected);
    // JSON has no NaN, so the number is stored as null.
    EXPECT_TRUE(event["params"]["nan"].is_null());
}

TEST_F(AnalyticsTest, GarbageInTheFileDoesNotSpoilNewEvents) {
    // The garbage has no newline at its end, so the event must first start a fresh line; otherwise
    // lines[1] would not exist.
    Put(Analytics::FileName, "\x01\x02 not json {\"event\":");
    Analytics::LogEvent(Analytics::GameStart);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[1])["event"], "game_start");
}
