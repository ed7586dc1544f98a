// The program as a hostile or careless user starts it: whatever is refused is refused before
// anything runs, with one printable line and exit status 2.
#include "app/Game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(GameTest, RefusedStartsEndWithStatusTwoAndOnePrintableLine) {
    // The process ID in the name keeps test processes that run side by side out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("velmora-game-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string binary = (dir / "binary").string();
    // The literal is split after "\x7f" because a hex escape takes in every hex digit that
    // follows, and the E of "ELF" is one.
    std::ofstream(binary, std::ios::binary) << "\x7f"
                                               "ELF\x02\x01\x1b[2J\x07\n";
    // Only the path is made here. The folder itself must not exist yet, or the last check could
    // not tell whether a refused start had created it.
    const std::string data = (dir / "data").string();

    struct Case {
        std::vector<const char*> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--input", "/dev/zero"}, "/dev/zero: the input script is longer than 4 MiB; refused"},
        {{"--input", binary.c_str()},
         binary + ":1: frame '\\x7fELF\\x02\\x01\\x1b[2J\\x07' is not"},
        {{"--screenshot", "shot.png", "--screenshot-at", "11"}, "comes after the last frame"},
        {{"--size", "16384x16384"}, "is too large: at most 8192 pixels a side"},
        {{"--level", "100001"}, "--level expects a level from 1 to 100000, not '100001'"},
        {{"--level", "0"}, "--level expects a level from 1 to 100000, not '0'"},
        {{"--level", "-2"}, "--level expects a level from 1 to 100000, not '-2'"},
        {{"--level", "five"}, "--level expects a level from 1 to 100000, not 'five'"},
        {{"--level", "5.5"}, "--level expects a level from 1 to 100000, not '5.5'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<const char*> argv = {"velmora", "--headless", "--mute",    "--frames",
                                         "10",      "--data-dir", data.c_str()};
        // The case's own options join the shared ones, so "--screenshot-at 11" is held against
        // "--frames 10" and falls one past the end.
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testing::internal::CaptureStderr();
        const int status = RunGame(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
        // The first newline must also be the last byte, so a second line fails. On empty output
        // both sides are npos, and it is the check above that fails.
        EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line";
        // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
        // 0x7E.
        for (const char byte : printed)
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << int(byte);
    }
    EXPECT_FALSE(fs::exists(data)) << "a refused start writes nothing";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora
