/*
 * Feeds command lines to Options::Parse and checks the text it returns along with the fields it
 * fills. An empty text means the line was accepted; otherwise it is the message for the mistake.
 * Accepted lines go through the Parse helper, which puts the program's name in front, while the
 * table of mistakes builds the same kind of array itself. A new Options takes each line, so
 * nothing left by one can colour the next.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace velmora {
namespace {

/// Parses "velmora" followed by the given arguments.
std::string Parse(Options& o, std::initializer_list<const char*> args) {
    // Stands in the place of argv[0]. Without it the first real argument would be taken for the
    // program's name.
    std::vector<const char*> argv{"velmora"};
    argv.insert(argv.end(), args);
    // Unlike main's argv, this array has no null pointer at its end, so the count alone bounds the
    // reading.
    return o.Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionsTest, NoOptionsOpensTheWindowOnTheUsersData) {
    Options o;
    EXPECT_EQ(Parse(o, {}), "");
    EXPECT_FALSE(o.Headless);
    // 0 can only mean that no count was given, because --frames itself refuses 0.
    EXPECT_EQ(o.Frames, 0);
    EXPECT_EQ(o.Start, Options::StartMode::Menus);
    EXPECT_EQ(o.Skills, Options::SkillChoice::Saved);
    EXPECT_TRUE(o.DataDir.empty());
    // Unset must differ from 0 here: --seed accepts 0 as a real seed.
    EXPECT_FALSE(o.Seed);
    EXPECT_FALSE(o.Level);
    EXPECT_FALSE(o.Uncapped) << "the window keeps to the screen's pace";
}

TEST(OptionsTest, EveryOptionIsRead) {
    Options o;
    ASSERT_EQ(
        Parse(o, {"--headless",   "--frames", "600",          "--seed",   "18446744073709551615",
                  "--data-dir",   "/tmp/v d", "--size",       "1280x720", "--start",
                  "infinity",     "--level",  "12",           "--skills", "Steal,MoreKunai",
                  "--log",        "--input",  "run.txt",      "--dump",   "out.jsonl",
                  "--dump-every", "10",       "--screenshot", "shot.png", "--screenshot-at",
                  "300,60,300",   "--mute",   "--uncapped"}),
        "");
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.Frames, 600);
    // This is 2^64 - 1, the largest unsigned 64-bit value; reading it through a signed type or a
    // double would not keep it.
    EXPECT_EQ(o.Seed, 18446744073709551615ull);
    EXPECT_EQ(o.DataDir, "/tmp/v d");
    EXPECT_EQ(o.Width, 1280);
    EXPECT_EQ(o.Height, 720);
    EXPECT_EQ(o.Start, Options::StartMode::Infinity);
    EXPECT_EQ(o.Level, 12);
    EXPECT_EQ(o.Skills, Options::SkillChoice::Listed);
    // Split at the comma, in the order typed. The outer parentheses keep the macro from taking the
    // comma inside the braces as its own.
    EXPECT_EQ(o.SkillKeys, (std::vector<std::string>{"Steal", "MoreKunai"}));
    EXPECT_TRUE(o.Log);
    EXPECT_EQ(o.InputFile, "run.txt");
    EXPECT_EQ(o.DumpFile, "out.jsonl");
    EXPECT_EQ(o.DumpEvery, 10);
    EXPECT_EQ(o.ScreenshotFile, "shot.png");
    // 300,60,300 becomes 60,300: sorted, with the repeat dropped. Both lie within the 600 frames
    // asked for.
    EXPECT_EQ(o.ScreenshotAt, (std::vector<int>{60, 300}));  // in order, once each
    EXPECT_TRUE(o.Mute);
    EXPECT_TRUE(o.Uncapped);
}

TEST(OptionsTest, ValuesMayAlsoFollowAnEqualsSign) {
    Options o;
    ASSERT_EQ(Parse(o, {"--headless", "--frames=5", "--start=tutorial", "--skills=all"}), "");
    EXPECT_EQ(o.Frames, 5);
    EXPECT_EQ(o.Start, Options::StartMode::Tutorial);
    EXPECT_EQ(o.Skills, Options::SkillChoice::All);
    Options none;
    ASSERT_EQ(Parse(none, {"--skills", "none", "--start", "level"}), "");
    EXPECT_EQ(none.Skills, Options::SkillChoice::None);
    EXPECT_EQ(none.Start, Options::StartMode::Level);
}

TEST(OptionsTest, AReplayRunsHeadlessWithoutAFrameCount) {
    Options o;
    // --headless without --frames is normally refused; a replay lifts that rule, and Frames stays
    // 0.
    ASSERT_EQ(Parse(o, {"--headless", "--replay", "run.vrp", "--dump", "d.jsonl"}), "");
    EXPECT_EQ(o.ReplayFile, "run.vrp");
    EXPECT_EQ(o.Frames, 0) << "the replay's own length";
}

TEST(OptionsTest, HelpNeedsNothingElse) {
    Options o;
    // The same --headless without a frame count that would otherwise be an error passes once
    // --help is there.
    EXPECT_EQ(Parse(o, {"--headless", "--help"}), "");
    EXPECT_TRUE(o.Help);
    EXPECT_NE(Options::Usage().find("--screenshot-at"), std::string::npos);
}

TEST(OptionsTest, TheLimitsThemselvesAreAccepted) {
    Options o;
    // Both bounds are inclusive: a side of 8192 passes where 8193 is refused, and frame 100 of 100
    // can be shot where 101 is too late.
    ASSERT_EQ(Parse(o, {"--headless", "--frames", "100", "--size", "8192x8192", "--screenshot",
                        "a.png", "--screenshot-at", "100"}),
              "");
    EXPECT_EQ(o.Width, 8192);
    EXPECT_EQ(o.ScreenshotAt, (std::vector<int>{100}));
    // A window that runs until the player quits may shoot at any frame.
    Options window;
    // Frames is 0 here, which must be read as no last frame, not as a limit that 100000 exceeds.
    EXPECT_EQ(Parse(window, {"--screenshot", "a.png", "--screenshot-at", "100000"}), "");
}

// One refused command line, without the program's name, and the exact message expected for it.
struct Bad {
    std::vector<const char*> args;
    std::string message;
};

TEST(OptionsTest, MistakesAreOneClearLine) {
    // Near pairs mark the borders. After --frames, "--headless" is not taken as a value but "-3"
    // is, and then fails the range. "--frames=" gives an empty value, which differs from giving
    // none. For --size, 16384 is a readable number over the limit, while 99999999999 gets the
    // message about the form instead.
    const Bad cases[] = {
        {{"--fast"}, "unknown option '--fast' (see --help)"},
        {{"-h"}, "unknown option '-h' (see --help)"},
        {{"level"}, "unexpected argument 'level' (see --help)"},
        {{"--headless"}, "--headless needs --frames N (how many frames to run)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames expects a whole number of at least 1, not 'ten'"},
        {{"--frames", "0"}, "--frames expects a whole number of at least 1, not '0'"},
        {{"--frames", "-3"}, "--frames expects a whole number of at least 1, not '-3'"},
        {{"--frames", "10x"}, "--frames expects a whole number of at least 1, not '10x'"},
        {{"--frames", "99999999999"},
         "--frames expects a whole number of at least 1, not '99999999999'"},
        {{"--frames=", "--headless"}, "--frames expects a whole number of at least 1, not ''"},
        {{"--seed", "-1"}, "--seed expects a whole number of 0 or more, not '-1'"},
        {{"--seed", "1.5"}, "--seed expects a whole number of 0 or more, not '1.5'"},
        {{"--level", "0"}, "--level expects a level from 1 to 100000, not '0'"},
        {{"--size", "1280"}, "--size expects WIDTHxHEIGHT in pixels (like 1600x900), not '1280'"},
        {{"--size", "0x720"}, "--size expects WIDTHxHEIGHT in pixels (like 1600x900), not '0x720'"},
        {{"--size", "1280x"}, "--size expects WIDTHxHEIGHT in pixels (like 1600x900), not '1280x'"},
        {{"--size", "16384x16384"},
         "--size '16384x16384' is too large: at most 8192 pixels a side"},
        {{"--size", "1600x8193"}, "--size '1600x8193' is too large: at most 8192 pixels a side"},
        {{"--size", "99999999999x1"},
         "--size expects WIDTHxHEIGHT in pixels (like 1600x900), not '99999999999x1'"},
        {{"--start", "menu"}, "--start expects level, infinity or tutorial, not 'menu'"},
        {{"--skills", "Steal,,Dive"},
         "--skills expects all, none or skill names separated by commas, not 'Steal,,Dive'"},
        {{"--skills", ""}, "--skills expects all, none or skill names separated by commas, not ''"},
        {{"--dump-every", "5"}, "--dump-every needs --dump FILE"},
        {{"--screenshot-at", "10"}, "--screenshot-at needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--screenshot-at", "10,"},
         "--screenshot-at expects frame numbers of at least 1 separated by commas, not '10,'"},
        {{"--headless", "--frames", "100", "--screenshot", "a.png", "--screenshot-at", "101,50"},
         "--screenshot-at frame 101 comes after the last frame (--frames 100)"},
        {{"--data-dir", ""}, "--data-dir expects a path, not an empty text"},
        // What the player typed is shown, but never as raw bytes for the terminal to act on.
        {{"--frames", "\x1b[2J\x07"},
         "--frames expects a whole number of at least 1, not '\\x1b[2J\\x07'"},
        {{"--start", "levellevellevellevellevellevellevellevellevel"},
         "--start expects level, infinity or tutorial, not "
         "'levellevellevellevellevellevellevellevel'..."},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        // A kept run plays as it was kept: nothing may change how it goes.
        {{"--replay", ""}, "--replay expects a path, not an empty text"},
        {{"--replay", "r.vrp", "--autoplay"}, "--replay plays a kept run; it takes no --autoplay"},
        {{"--replay", "r.vrp", "--input", "s.txt"}, "--replay plays a kept run; it takes no --input"},
        {{"--replay", "r.vrp", "--seed", "3"},
         "--replay plays a kept run with its own seed; it takes no --seed"},
        {{"--replay", "r.vrp", "--skills", "all"},
         "--replay plays a kept run as it began; it takes no --start, --level or --skills"},
    };
    for (const Bad& c : cases) {
        Options o;
        // Built by hand because the Parse helper takes an initializer_list, which cannot be made
        // from a vector.
        std::vector<const char*> argv{"velmora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // EXPECT rather than ASSERT lets the remaining cases run after a failure. The label reads
        // the first argument, so no case may have an empty list.
        EXPECT_EQ(o.Parse(static_cast<int>(argv.size()), argv.data()), c.message)
            << "first argument: " << c.args.front();
    }
}

}  // namespace
}  // namespace velmora
