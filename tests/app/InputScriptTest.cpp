/*
 * Checks how a text script of timed input turns into a list of commands, and how text that breaks
 * the format is refused. Parse takes the text and the name to show in messages, while Load takes a
 * path and uses it as that name; both return an empty string on success and one message otherwise.
 * The result is read through Commands(), which is empty after a refusal even if earlier lines were
 * good. Each command line holds a frame, a verb and its values, and frames may repeat but not go
 * back. One InputScript can be used again, as a new call replaces what the last one left.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velmora {
namespace {

using engine::InputEvent;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using Verb = InputScript::Verb;

// The script mixes the spellings a line may have: trailing comments, a carriage return before the
// newline, a leading tab, runs of spaces, and two commands on the same frame.
TEST(InputScriptTest, ReadsEveryVerbWithCommentsAndBlankLines) {
    InputScript s;
    ASSERT_EQ(s.Parse("# a run\n"
                      "\n"
                      "0 touch 7 began 10 20   # first finger\n"
                      "1 touch 7 cancelled 10.5 -3\r\n"
                      "2 tap 100 200\n"
                      "2 hold 1 2\n"
                      "3 hold 1 2 12\n"
                      "4 swipe 0 0 300 40\n"
                      "5 tap-world 1.5 -2\n"
                      "6 hold-world 3 4 20\n"
                      "\t7   key   escape  down\n"
                      "8 mouse move 5 6\n"
                      "9 click Play Button\n",
                      "run.txt"),
              "");
    const auto& c = s.Commands();
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].Kind, Verb::Touch);
    EXPECT_EQ(c[0].FingerId, 7);
    EXPECT_EQ(c[0].Point, (Vec2{10, 20}));
    EXPECT_EQ(c[0].Line, 3);
    EXPECT_EQ(c[1].Phase, TouchPhase::Canceled);
    // The carriage return must be dropped before the last value is read, or -3 would not be a
    // number.
    EXPECT_EQ(c[1].Point, (Vec2{10.5f, -3}));
    EXPECT_EQ(c[2].Kind, Verb::Tap);
    // A hold without a third value gets the default length; the next one gives 12.
    EXPECT_EQ(c[3].Frames, InputScript::DefaultHoldFrames);
    EXPECT_EQ(c[4].Frames, 12);
    EXPECT_EQ(c[5].To, (Vec2{300, 40}));
    EXPECT_EQ(c[6].Kind, Verb::TapWorld);
    EXPECT_EQ(c[6].Point, (Vec2{1.5f, -2}));
    EXPECT_EQ(c[7].Kind, Verb::HoldWorld);
    EXPECT_EQ(c[7].Frames, 20);
    EXPECT_EQ(c[8].Key, KeyCode::Escape);
    EXPECT_TRUE(c[8].Down);
    EXPECT_EQ(c[9].MouseKind, InputEvent::Kind::MouseMove);
    // The name is the rest of the line, so a space inside it is kept.
    EXPECT_EQ(c[10].Name, "Play Button");
    EXPECT_EQ(c[10].Frame, 9);
}

struct Malformed {
    const char* text;
    const char* message;
};

// Messages are compared whole, so a change of wording in the parser has to be made here too.
TEST(InputScriptTest, MalformedLinesNameTheFileAndLine) {
    const Malformed cases[] = {
        {"5 jump 1 2", "s.txt:1: unknown verb 'jump'"},
        {"# ok\n5 Tap 1 2", "s.txt:2: unknown verb 'Tap'"},
        {"5", "s.txt:1: a verb is missing after the frame"},
        {"5 tap 1", "s.txt:1: wrong number of values for tap, expected F tap X Y"},
        {"5 tap 1 2 3", "s.txt:1: wrong number of values for tap, expected F tap X Y"},
        {"5 hold 1 2 3 4",
         "s.txt:1: wrong number of values for hold, expected F hold X Y [FRAMES]"},
        {"5 swipe 1 2 3",
         "s.txt:1: wrong number of values for swipe, expected F swipe X0 Y0 X1 Y1"},
        {"5 touch 1 began 2",
         "s.txt:1: wrong number of values for touch, expected F touch ID "
         "began|moved|stationary|ended|cancelled X Y"},
        {"5 key up", "s.txt:1: wrong number of values for key, expected F key NAME down|up"},
        {"5 mouse down 1",
         "s.txt:1: wrong number of values for mouse, expected F mouse down|up|move X Y"},
        {"5 click", "s.txt:1: wrong number of values for click, expected F click NAME"},
        {"x tap 1 2", "s.txt:1: frame 'x' is not a whole number"},
        {"1.5 tap 1 2", "s.txt:1: frame '1.5' is not a whole number"},
        {"-1 tap 1 2", "s.txt:1: frame '-1' is negative"},
        {"99999999999 tap 1 2", "s.txt:1: frame '99999999999' is too large"},
        {"9 tap 1 2\n\n8 tap 1 2", "s.txt:3: frame 8 comes before frame 9 of an earlier line"},
        {"5 tap one 2", "s.txt:1: X 'one' is not a number"},
        {"5 tap 1 nan", "s.txt:1: Y 'nan' is not a number"},
        {"5 tap 1 2px", "s.txt:1: Y '2px' is not a number"},
        {"5 swipe 0 0 1 inf", "s.txt:1: Y1 'inf' is not a number"},
        {"5 hold 1 2 0", "s.txt:1: hold length '0' must be at least 1 frame"},
        {"5 hold 1 2 2000000000",
         "s.txt:1: hold length '2000000000' is too long (at most 216000 frames, an hour)"},
        {"5 hold-world 1 2 216001",
         "s.txt:1: hold length '216001' is too long (at most 216000 frames, an hour)"},
        {"5 tap +1 2", "s.txt:1: X '+1' is not a number"},
        {"5 tap . 2", "s.txt:1: X '.' is not a number"},
        {"5 tap -.e1 2", "s.txt:1: X '-.e1' is not a number"},
        {"5 tap 1e 2", "s.txt:1: X '1e' is not a number"},
        {"5 tap 1e+ 2", "s.txt:1: X '1e+' is not a number"},
        {"5 tap 0x10 2", "s.txt:1: X '0x10' is not a number"},
        {"5 tap 1,5 2", "s.txt:1: X '1,5' is not a number"},
        {"5 tap 1e40 2", "s.txt:1: X '1e40' is not a number"},
        {"5 tap -Infinity 2", "s.txt:1: X '-Infinity' is not a number"},
        {"5 tap 1 --2", "s.txt:1: Y '--2' is not a number"},
        // A byte-order mark is only skipped where it belongs: at the very start.
        {"1 tap 1 2\n\xEF\xBB\xBF"
         "2 tap 1 2",
         "s.txt:2: frame '\\xef\\xbb\\xbf2' is not a whole number"},
        {"5 hold 1 2 long", "s.txt:1: hold length 'long' is not a whole number of frames"},
        {"5 touch a began 1 2", "s.txt:1: finger ID 'a' is not a whole number"},
        {"5 touch 1 pressed 1 2", "s.txt:1: unknown touch phase 'pressed'"},
        {"5 key jump down", "s.txt:1: unknown key 'jump'"},
        {"5 key left pressed", "s.txt:1: key expects down or up, not 'pressed'"},
        {"5 mouse drag 1 2", "s.txt:1: mouse expects down, up or move, not 'drag'"},
    };
    for (const Malformed& c : cases) {
        InputScript s;
        EXPECT_EQ(s.Parse(c.text, "s.txt"), c.message) << c.text;
        // Parsing is all or nothing: "9 tap 1 2" is good by itself, yet it must not survive the
        // bad line after it.
        EXPECT_TRUE(s.Commands().empty()) << c.text;
    }
}

TEST(InputScriptTest, NumbersReadAsTheyAlwaysHaveWhateverTheLibrary) {
    InputScript s;
    // The accepted side of the number rules: a point may lack digits on one side, an exponent may
    // have either sign or case, and leading zeros are harmless. 3.4e38 lies just below the largest
    // float, and 216000 is the longest hold allowed.
    ASSERT_EQ(s.Parse("1 tap .5 5.\n"
                      "2 tap 1e3 -2.5E-1\n"
                      "3 swipe -0 007.250 1E+2 3.4e38\n"
                      "4 hold 1 2 216000\n",
                      "s.txt"),
              "");
    const auto& c = s.Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].Point, (Vec2{0.5f, 5}));
    EXPECT_EQ(c[1].Point, (Vec2{1000, -0.25f}));
    // The script says -0, which compares equal to 0.
    EXPECT_EQ(c[2].Point, (Vec2{0, 7.25f}));
    EXPECT_EQ(c[2].To, (Vec2{100, 3.4e38f}));
    EXPECT_EQ(c[3].Frames, InputScript::MaxHoldFrames);
}

TEST(InputScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    InputScript s;
    // The literal is split because the 3 is a hex digit and would otherwise become part of the
    // escape before it.
    ASSERT_EQ(s.Parse("\xEF\xBB\xBF"
                      "3 tap 1 2\n",
                      "s.txt"),
              "");
    ASSERT_EQ(s.Commands().size(), 1u);
    EXPECT_EQ(s.Commands()[0].Frame, 3);
    EXPECT_EQ(s.Parse("\xEF\xBB\xBF# only a comment\n", "s.txt"), "");
    // A mark with nothing after it leaves an empty script, which is valid and has no commands.
    EXPECT_EQ(s.Parse("\xEF\xBB\xBF", "s.txt"), "");
}

TEST(InputScriptTest, ABinaryFilesBytesReachTheTerminalEscapedAndCutShort) {
    std::string elf =
        "\x7f"
        "ELF\x02\x01\x01";
    // The zero bytes are added as a counted string, since a zero inside a plain literal would end
    // the text there.
    elf += std::string(3, '\0') + "\x1b[2J" + std::string(100, '\xff') + " tap 1 2";
    InputScript s;
    const std::string message = s.Parse(elf, "a.out");
    // The first word is 114 bytes long: 14 up to the J, then a hundred of 0xff. The message shows
    // 40 of them, 14 + 26, and marks the cut with dots after the closing quote. The limit counts
    // bytes of the script, not the longer escaped text.
    EXPECT_EQ(message,
              "a.out:1: frame '\\x7fELF\\x02\\x01\\x01\\x00\\x00\\x00\\x1b[2J\\xff\\xff"
              "\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff"
              "\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff'... is not a whole number");
    for (const char c : message) {
        // Without the cast a high byte could be negative and would be printed as such on failure.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "raw byte " << int(byte);
    }
}

TEST(InputScriptTest, LoadsAFileAndRefusesOnesItCannotRead) {
    auto dir = std::filesystem::path(VELMORA_BINARY_DIR) / "input_script_test";
    std::filesystem::create_directories(dir);
    auto good = (dir / "good.txt").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(good) << "3 tap 1 2\n3 key up down\n";
    InputScript s;
    EXPECT_EQ(s.Load(good), "");
    EXPECT_EQ(s.Commands().size(), 2u);

    auto bad = (dir / "bad.txt").string();
    std::ofstream(bad) << "3 tap 1 2\n4 tapp 1 2\n";
    // The same object still holds two commands from the good file, so the next check shows that a
    // failed Load clears those as well.
    EXPECT_EQ(s.Load(bad), bad + ":2: unknown verb 'tapp'");
    EXPECT_TRUE(s.Commands().empty());

    auto missing = (dir / "missing.txt").string();
    EXPECT_EQ(s.Load(missing), missing + ": cannot read the input script");
    EXPECT_EQ(s.Load(dir.string()),
              dir.string() + ": cannot read the input script: it is a folder");

    auto empty = (dir / "empty.txt").string();
    // The braces matter: with parentheses this would declare a stream named empty instead of
    // creating the file.
    std::ofstream{empty};
    EXPECT_EQ(s.Load(empty), "");
    EXPECT_TRUE(s.Commands().empty());
}

TEST(InputScriptTest, AnEndlessOrHugeFileIsRefusedAtTheCap) {
    // The device never reaches an end, so Load has to stop at the limit while reading instead of
    // taking in everything and measuring it afterwards.
    EXPECT_EQ(InputScript().Load("/dev/zero"),
              "/dev/zero: the input script is longer than 4 MiB; refused");

    auto dir = std::filesystem::path(VELMORA_BINARY_DIR) / "input_script_test";
    std::filesystem::create_directories(dir);
    const auto atCap = (dir / "at-cap.txt").string();
    // The command line is 10 bytes with its newline, so the padding brings the file to exactly
    // MaxBytes. Blank lines add no commands, and binary mode keeps each newline one byte.
    std::ofstream(atCap, std::ios::binary) << "3 tap 1 2\n"
                                           << std::string(InputScript::MaxBytes - 10, '\n');
    InputScript s;
    EXPECT_EQ(s.Load(atCap), "");
    EXPECT_EQ(s.Commands().size(), 1u);
    // One more byte puts the file just over the limit, so the two loads pin the boundary from both
    // sides.
    std::ofstream(atCap, std::ios::app | std::ios::binary) << '\n';
    EXPECT_EQ(s.Load(atCap), atCap + ": the input script is longer than 4 MiB; refused");
    EXPECT_TRUE(s.Commands().empty());
    // Removed so that a file of 4 MiB does not stay behind in the build folder.
    std::filesystem::remove(atCap);
}

}  // namespace
}  // namespace velmora
