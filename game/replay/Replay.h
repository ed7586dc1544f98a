#pragma once
// Replay: everything that makes a run happen again exactly, kept beside the leaderboard for each
// endless score. A run's course hangs on more than its seed (the physics world's history, the
// pool, the clocks), so a replay keeps the whole run from launch: the random seed and the saves
// as they were when the game started, the options that change play, and every frame's real-time
// step and raw input. Re-simulating it in a fresh scene brings back the same score on the same
// frame, on any build of the same version (the desktop's and the page's alike).
//
// The file is binary: a header, the frames, and a checksum over all of it. A file that is cut
// short, damaged or from another version is refused with a line saying why.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Replay {
public:
    static constexpr std::uint32_t Version = 2;
    /// Files of the first version (no play frame) are still read.
    static constexpr std::uint32_t OldestVersion = 1;
    /// No replay is bigger: a run of hours with a busy finger takes a few megabytes.
    static constexpr std::size_t MaxFileBytes = 64u << 20;
    /// Saves are small records; a bigger one was not ours.
    static constexpr std::size_t MaxSavedFileBytes = 1u << 20;
    static constexpr std::size_t MaxSavedFiles = 16;
    static constexpr std::size_t MaxSkillKeys = 64;
    /// Endless scores a run may report before the one a replay proves.
    static constexpr std::size_t MaxEarlierScores = 1u << 16;

    /// Which skills the run counted as bought, whatever its saves said (the --skills option).
    enum class SkillOverride : std::uint8_t { Saved, All, None, Listed };
    /// How the run began once start-up had settled (the --start option).
    enum class StartMode : std::uint8_t { Menus, Level, Infinity, Tutorial };

    /// An endless score the run reported, the frame it was reported in, and the frame its play
    /// was prepared in (0 when not known).
    struct Reported {
        long Frame = 0;
        std::int64_t Score = 0;
        long PlayFrame = 0;
        bool operator==(const Reported&) const = default;
    };

    /// One file of the data folder as it was at launch.
    struct SavedFile {
        std::string Name;
        std::string Bytes;
        bool operator==(const SavedFile&) const = default;
    };

    // the run's beginning
    std::uint64_t Seed = 0;
    std::vector<SavedFile> Files;
    std::optional<int> Level;
    SkillOverride Skills = SkillOverride::Saved;
    std::vector<std::string> SkillKeys;
    StartMode Start = StartMode::Menus;
    /// The run began by showing the leaderboard once start-up had settled (the run after a
    /// replay watched from the board).
    bool OpensBoard = false;

    // what it proves
    /// The endless score reported, and the frame it was reported in (the last frame kept).
    std::int64_t Score = 0;
    long ScoreFrame = 0;
    /// The frame the proved score's play was prepared in: what a viewer watches starts near
    /// it, the run before it played on unseen. 0 when not known (files of the first version).
    long PlayFrame = 0;
    /// The run's scores before that one, in order: played again, the run proves them all.
    std::vector<Reported> Earlier;

    // the frames, encoded (ReplayRecorder writes them, ReplayFeeder reads them)
    long FrameCount = 0;
    std::vector<std::uint8_t> Frames;

    /// The same run cut at one of its earlier scores, as if that score were the one it proves
    /// (its frames up to that score's frame, the scores before it); nothing when the run
    /// reported no score on `scoreFrame`. The run's own score frame gives the run itself.
    std::optional<Replay> CutAt(long scoreFrame) const;

    /// The whole file.
    std::string Encode() const;
    /// Reads a file's bytes; on refusal, `error` says why and the replay is not to be used.
    static std::optional<Replay> Decode(std::string_view bytes, std::string& error);

    /// Reads and decodes the file at `path`; refusals name the file.
    static std::optional<Replay> Load(const std::string& path, std::string& error);

    /// The real-time step a run takes in a frame of `seconds`: whole microseconds, so every step
    /// is kept exactly in a few bytes. Headless runs' 1/60 s is kept as it is.
    static double QuantiseStep(double seconds);
};
