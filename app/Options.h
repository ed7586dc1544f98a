#pragma once
// The command line: how this run of the game was asked to start, what it should read and
// what it should write. Tests and scripted checks depend on these options staying as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class Options {
public:
    /// Where play begins once start-up has settled.
    enum class StartMode { Menus, Level, Infinity, Tutorial };
    /// Which skills count as bought, in memory only.
    enum class SkillChoice { Saved, All, None, Listed };

    // running
    bool Headless = false;
    /// Frames to run before quitting; 0 runs until the player quits.
    int Frames = 0;
    std::optional<std::uint64_t> Seed;
    /// A careless seeded player drives the run and its invariants are checked every frame.
    std::optional<std::uint64_t> MonkeySeed;
    /// A competent player plays endless runs back to back (a demo, and the long runs).
    bool Autoplay = false;
    /// The window draws as fast as it can: no waiting for the screen's refresh, no frame cap
    /// (to measure what a frame costs).
    bool Uncapped = false;
    /// The persistent data folder; empty means the user's own.
    std::string DataDir;
    /// Window (or off-screen surface) size in pixels; 0 means the default size.
    int Width = 0;
    int Height = 0;
    bool Mute = false;
    /// Keep the debug log on whatever the game asks.
    bool Log = false;
    bool Help = false;

    // play set-up
    StartMode Start = StartMode::Menus;
    /// Current and highest level, in memory only.
    std::optional<int> Level;
    SkillChoice Skills = SkillChoice::Saved;
    std::vector<std::string> SkillKeys;

    // scripted input and output
    std::string InputFile;
    /// A kept run to play back instead of the player (the leaderboard's replays).
    std::string ReplayFile;
    std::string DumpFile;
    /// Dump every K frames; 0 dumps the last frame only.
    int DumpEvery = 0;
    std::string ScreenshotFile;
    /// Frames to take a screenshot at, in increasing order; empty means the last frame.
    std::vector<int> ScreenshotAt;

    /// Reads the command line (argv[0] is the program). Returns an empty text when every
    /// option is sound, otherwise one line saying what is wrong; the options are then not to
    /// be used.
    std::string Parse(int argc, const char* const* argv);

    /// The help text printed for --help.
    static std::string Usage();
};

}  // namespace velmora
