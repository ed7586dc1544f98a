/*
 * Turns a replay into bytes and back, cuts one short at an earlier score, and loads one from disk.
 * The layout is the magic bytes, a header of variable-length numbers and texts, the packed frames,
 * and a checksum over all that precedes it. Decode checks size, magic and checksum before it
 * parses, then reads the fields in the order WriteHeader wrote them and walks through every frame.
 * Failures come back as an empty optional with the reason in the error text, except in CutAt,
 * which gives no reason.
 */
#include "game/replay/Replay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/replay/ReplayBytes.h"
#include "game/replay/ReplayFrame.h"

namespace {

constexpr std::uint8_t Magic[4] = {'V', 'R', 'P', 'L'};
constexpr std::size_t ChecksumBytes = 8;
constexpr int MaxLevel = 100000;

// The order here is the format: Decode, ReadFiles, ReadSettings and ReadEarlier read the same
// fields in the same order, so a change here needs one there and a new version. The two counts
// come last, directly before the frames they describe.
void WriteHeader(ReplayBytes::Writer& w, const Replay& r) {
    w.Raw(Magic, sizeof Magic);
    w.Varint(Replay::Version);
    w.Varint(r.Seed);
    w.Varint(r.Files.size());
    for (const Replay::SavedFile& f : r.Files) {
        w.Text(f.Name);
        w.Text(f.Bytes);
    }
    // The value is written even when no level is set, as 0, so the fields stay in place; the
    // reader takes it in and ignores it when the flag is 0.
    w.Byte(r.Level ? 1 : 0);
    w.Signed(r.Level.value_or(0));
    w.Byte(static_cast<std::uint8_t>(r.Skills));
    w.Varint(r.SkillKeys.size());
    for (const std::string& key : r.SkillKeys) w.Text(key);
    w.Byte(static_cast<std::uint8_t>(r.Start));
    w.Byte(r.OpensBoard ? 1 : 0);
    w.Signed(r.Score);
    w.Varint(static_cast<std::uint64_t>(r.ScoreFrame));
    w.Varint(static_cast<std::uint64_t>(r.PlayFrame));
    w.Varint(r.Earlier.size());
    for (const Replay::Reported& e : r.Earlier) {
        w.Varint(static_cast<std::uint64_t>(e.Frame));
        w.Signed(e.Score);
        w.Varint(static_cast<std::uint64_t>(e.PlayFrame));
    }
    w.Varint(static_cast<std::uint64_t>(r.FrameCount));
    w.Varint(r.Frames.size());
}

// Returns false so that a reader can report and leave in one statement. Decode discards that false
// with a comma and returns an empty optional instead.
bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// The explicit length of 3 in the set of refused characters keeps the zero byte in it; a plain
// literal would stop before it.
bool ReadFiles(ReplayBytes::Reader& in, Replay& r, std::string& error) {
    std::uint64_t count = 0;
    if (!in.Varint(count) || count > Replay::MaxSavedFiles) return Fail(error, "bad list of saves");
    for (std::uint64_t i = 0; i < count; ++i) {
        Replay::SavedFile f;
        if (!in.Text(f.Name, 256) || !in.Text(f.Bytes, Replay::MaxSavedFileBytes))
            return Fail(error, "bad save in the list of saves");
        // Only plain names: a replay must never reach outside the folder it is played in.
        if (f.Name.empty() || f.Name == "." || f.Name == ".." ||
            f.Name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            return Fail(error, "a save with a name that is not a plain file name");
        r.Files.push_back(std::move(f));
    }
    return true;
}

// Each byte is checked before it is cast to its enum. The bounds are Listed and Tutorial, so an
// enumerator added after either needs its bound moved too.
bool ReadSettings(ReplayBytes::Reader& in, Replay& r, std::string& error) {
    std::uint8_t hasLevel = 0, skills = 0, start = 0;
    std::int64_t level = 0;
    if (!in.Byte(hasLevel) || hasLevel > 1 || !in.Signed(level))
        return Fail(error, "bad level setting");
    if (hasLevel) {
        if (level < 1 || level > MaxLevel) return Fail(error, "level setting out of range");
        r.Level = static_cast<int>(level);
    }
    if (!in.Byte(skills) || skills > static_cast<std::uint8_t>(Replay::SkillOverride::Listed))
        return Fail(error, "bad skills setting");
    r.Skills = static_cast<Replay::SkillOverride>(skills);
    std::uint64_t keys = 0;
    if (!in.Varint(keys) || keys > Replay::MaxSkillKeys) return Fail(error, "bad list of skills");
    for (std::uint64_t i = 0; i < keys; ++i) {
        std::string key;
        if (!in.Text(key, 64)) return Fail(error, "bad skill name");
        r.SkillKeys.push_back(std::move(key));
    }
    if (!in.Byte(start) || start > static_cast<std::uint8_t>(Replay::StartMode::Tutorial))
        return Fail(error, "bad start setting");
    r.Start = static_cast<Replay::StartMode>(start);
    std::uint8_t opensBoard = 0;
    if (!in.Byte(opensBoard) || opensBoard > 1) return Fail(error, "bad board setting");
    r.OpensBoard = opensBoard == 1;
    return true;
}

/// The earlier scores come in the order they were reported, none after the one proved.
bool ReadEarlier(ReplayBytes::Reader& in, Replay& r, std::uint64_t scoreFrame,
                 std::uint64_t version, std::string& error) {
    std::uint64_t count = 0;
    if (!in.Varint(count) || count > Replay::MaxEarlierScores)
        return Fail(error, "bad list of earlier scores");
    // Frames may repeat but not go back: 10, 20, 20 passes and 20, 10 fails. CutAt relies on this
    // order when it looks for the last score of a frame.
    std::uint64_t last = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t frame = 0, playFrame = 0;
        std::int64_t score = 0;
        if (!in.Varint(frame) || !in.Signed(score) || frame < last || frame > scoreFrame)
            return Fail(error, "bad earlier score");
        if (version >= 2 && (!in.Varint(playFrame) || playFrame > frame))
            return Fail(error, "bad earlier score's play frame");
        // A version 1 replay holds no play frame, so 0 is stored for it.
        last = frame;
        r.Earlier.push_back({static_cast<long>(frame), score, static_cast<long>(playFrame)});
    }
    return true;
}

/// Every frame must read, and there must be exactly as many as the header says.
bool CheckFrames(const Replay& r, std::string& error) {
    // Reads the frames only to prove that they can be read; the decoded values are dropped. The
    // message counts frames from 1.
    ReplayBytes::Reader in(r.Frames.data(), r.Frames.size());
    ReplayFrame frame;
    std::vector<engine::InputEvent> events;
    for (long i = 0; i < r.FrameCount; ++i)
        if (!ReplayFrame::Read(in, frame, events))
            return Fail(error, "frame " + std::to_string(i + 1) + " is damaged");
    if (!in.AtEnd()) return Fail(error, "bytes after the last frame");
    return true;
}

}  // namespace

std::string Replay::Encode() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(Frames.size() + 256);
    ReplayBytes::Writer w(bytes);
    WriteHeader(w, *this);
    w.Raw(Frames.data(), Frames.size());
    // Taken before the sum itself is appended, so it covers the magic, the header and the frames.
    const std::uint64_t sum = ReplayBytes::Checksum(bytes.data(), bytes.size());
    // Lowest byte first, whatever the machine's own byte order: a sum of 0x0102 is stored as 02,
    // 01 and six zeros.
    for (std::size_t i = 0; i < ChecksumBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    return std::string(bytes.begin(), bytes.end());
}

std::optional<Replay> Replay::Decode(std::string_view text, std::string& error) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (text.size() > MaxFileBytes) return Fail(error, "too large to be a replay"), std::nullopt;
    // At least 12 bytes must be there, so the magic can be compared and the subtraction below
    // cannot wrap.
    if (text.size() < sizeof Magic + ChecksumBytes ||
        !std::equal(Magic, Magic + sizeof Magic, data))
        return Fail(error, "not a replay"), std::nullopt;
    const std::size_t body = text.size() - ChecksumBytes;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < ChecksumBytes; ++i)
        sum |= static_cast<std::uint64_t>(data[body + i]) << (8 * i);
    if (sum != ReplayBytes::Checksum(data, body))
        return Fail(error, "damaged (its checksum does not match)"), std::nullopt;

    // The reader's range leaves out the checksum, so Left and AtEnd count only header and frame
    // bytes.
    ReplayBytes::Reader in(data + sizeof Magic, body - sizeof Magic);
    Replay r;
    std::uint64_t version = 0, scoreFrame = 0, playFrame = 0, frameCount = 0, frameBytes = 0;
    if (!in.Varint(version)) return Fail(error, "no version"), std::nullopt;
    if (version < OldestVersion || version > Version)
        return Fail(error, "version " + std::to_string(version) + ", this game plays version " +
                               std::to_string(Version)),
               std::nullopt;
    if (!in.Varint(r.Seed)) return Fail(error, "no seed"), std::nullopt;
    if (!ReadFiles(in, r, error) || !ReadSettings(in, r, error)) return std::nullopt;
    if (!in.Signed(r.Score) || !in.Varint(scoreFrame))
        return Fail(error, "bad score"), std::nullopt;
    if (version >= 2 && (!in.Varint(playFrame) || playFrame > scoreFrame))
        return Fail(error, "bad play frame"), std::nullopt;
    if (!ReadEarlier(in, r, scoreFrame, version, error)) return std::nullopt;
    if (!in.Varint(frameCount) || !in.Varint(frameBytes))
        return Fail(error, "bad frame count"), std::nullopt;
    // A frame is taken to need at least one byte, so 300 frames in 200 bytes are refused. The
    // frame bytes must fill the rest exactly, which bounds all three numbers by the file's size
    // before they are narrowed to long.
    if (frameCount > frameBytes || frameBytes != in.Left() || scoreFrame > frameCount)
        return Fail(error, "frame count does not match the frames"), std::nullopt;
    r.ScoreFrame = static_cast<long>(scoreFrame);
    r.PlayFrame = static_cast<long>(playFrame);
    r.FrameCount = static_cast<long>(frameCount);
    const std::uint8_t* frames = nullptr;
    // The result needs no check, as the length was just compared with what is left. The assignment
    // then copies the bytes, so the replay does not depend on the caller's text.
    in.Raw(frames, static_cast<std::size_t>(frameBytes));
    r.Frames.assign(frames, frames + frameBytes);
    if (!CheckFrames(r, error)) return std::nullopt;
    return r;
}

std::optional<Replay> Replay::CutAt(long scoreFrame) const {
    // The proved score needs no cut: the whole replay is returned, with any frames that follow the
    // score.
    if (scoreFrame == ScoreFrame) return *this;
    // The last score told on that frame is the one a board heard.
    auto at = std::find_if(Earlier.rbegin(), Earlier.rend(),
                           [&](const Reported& e) { return e.Frame == scoreFrame; });
    if (at == Earlier.rend() || scoreFrame > FrameCount) return std::nullopt;
    // Seed, saves and settings carry over unchanged; only the score, its frames and the earlier
    // scores are replaced.
    Replay cut = *this;
    cut.Score = at->Score;
    cut.ScoreFrame = at->Frame;
    cut.PlayFrame = at->PlayFrame;
    // The base of a reverse iterator lies one past its element, so stepping back drops the chosen
    // score itself. With scores on frames 10, 20, 20 and 30, a cut at 20 picks the second 20 and
    // keeps 10 and the first 20.
    cut.Earlier.assign(Earlier.begin(), std::prev(at.base()));
    ReplayBytes::Reader in(Frames.data(), Frames.size());
    ReplayFrame frame;
    std::vector<engine::InputEvent> events;
    // The byte where a frame ends is found by reading up to it. If 400 of 1000 bytes are left
    // after the last wanted frame, the first 600 are kept.
    for (long i = 0; i < scoreFrame; ++i)
        if (!ReplayFrame::Read(in, frame, events)) return std::nullopt;
    cut.FrameCount = scoreFrame;
    cut.Frames.resize(Frames.size() - in.Left());
    return cut;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    // With an error code passed in, a failed file query gives false instead of throwing.
    std::error_code failure;
    // A pipe or a device in the file's place would hold the game; only plain files are read.
    const bool plain = std::filesystem::is_regular_file(path, failure);
    std::ifstream in;
    if (plain) in.open(path, std::ios::binary);
    if (!plain || !in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string bytes;
    char chunk[1 << 16];
    // The last, short read fails but still delivers bytes, hence the look at gcount. A file of
    // 70000 bytes comes as 65536, then 4464, then nothing, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Stops at most one chunk past the limit; Decode then refuses the text for its size.
        if (bytes.size() > MaxFileBytes) break;
    }
    std::string why;
    std::optional<Replay> replay = Decode(bytes, why);
    if (!replay) error = path + ": not a replay this game can play: " + why;
    return replay;
}

// Rounds a step to whole microseconds, so 0.01666666 becomes 0.016667. The fixed step is returned
// untouched, since rounding could make it compare unequal to itself; negative values and NaN also
// pass through unchanged.
double Replay::QuantiseStep(double seconds) {
    if (seconds == ReplayFrame::FixedStep || !(seconds >= 0)) return seconds;
    return std::round(seconds * 1e6) / 1e6;
}
