// A kept run's file: what the recorder writes comes back from the feeder event for event and step
// for step, and a file that is cut short, damaged or from another version is refused with a
// reason, never played and never a crash.
#include "game/replay/Replay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/replay/ReplayBytes.h"
#include "game/replay/ReplayFeeder.h"
#include "game/replay/ReplayRecorder.h"

namespace {

using engine::InputEvent;
using engine::TouchPhase;

/// Sees what the feeder queues.
class Catcher : public engine::InputTap {
public:
    // Events are copied in the order they arrive; the round-trip test empties the list before each
    // frame, so what it holds came from the frame just fed.
    bool OnPush(const InputEvent& e) override {
        seen.push_back(e);
        return false;
    }
    std::vector<InputEvent> seen;
};

// Positions are compared exactly, with no tolerance, so a file that rounded a coordinate such as
// 1e-7f would fail. The one thing this cannot see is the sign of a zero, since -0.0f equals 0.0f.
bool Same(const InputEvent& a, const InputEvent& b) {
    return a.Type == b.Type && a.FingerId == b.FingerId && a.Phase == b.Phase &&
           a.Position.x == b.Position.x && a.Position.y == b.Position.y && a.Button == b.Button &&
           a.Key == b.Key && a.FromTouch == b.FromTouch;
}

// One frame as the recorder is told it: the step, the window size, whether an endless play is
// prepared in it, and the events pushed just before it.
struct KeptFrame {
    double Seconds;
    int Width, Height;
    bool Endless;
    std::vector<InputEvent> Events;
};

class ReplayTest : public ::testing::Test {
protected:
    // Input is static and outlives each test, while the taps set on it are locals of the test body
    // and already gone when this runs. No input may be pushed between the end of a body and this
    // reset.
    void TearDown() override { engine::Input::Reset(); }

    /// Every kind of event, odd steps and sizes, and a negative finger.
    std::vector<KeptFrame> Frames() const {
        // The flag is set by hand so that a mouse event made from a touch is among those that must
        // survive the file.
        InputEvent fromTouch = InputEvent::MouseDown({3.25f, -0.0f}, 2);
        fromTouch.FromTouch = true;
        // The order matters to the tests: the window size changes only at index 2, which also
        // holds the only Escape press and the only endless start, and the last frame has a zero
        // step and no events.
        return {
            {1.0 / 60, 1600, 900, false, {}},
            {1.0 / 60,
             1600,
             900,
             false,
             {InputEvent::TouchAt(0, TouchPhase::Began, {812.5f, 0.1f}),
              InputEvent::TouchAt(-1, TouchPhase::Moved, {1e-7f, 899.99f})}},
            {0.016912, 1280, 720, true, {InputEvent::KeyEvent(engine::KeyCode::Escape, true)}},
            {1.0 / 3 + 0.5,
             1280,
             720,
             false,
             {fromTouch, InputEvent::MouseUp({1, 2}, 1), InputEvent::MouseMove({-5, 7}),
              InputEvent::KeyEvent(engine::KeyCode::Left, false), InputEvent::CancelEverything(),
              InputEvent::TouchAt(7, TouchPhase::Canceled, {4, 4})}},
            {0.0, 1280, 720, false, {}},
        };
    }

    // Builds the same run on every call, so a test may call it again and compare with a fresh copy
    // instead of keeping one.
    Replay Recorded() const {
        Replay start;
        start.Seed = 0xfeedfacecafebeefull;
        // The explicit length carries the zero bytes through; built from the bare literal, the
        // string would stop at its first byte and prove nothing about binary files.
        start.Files = {{"cacher.dat", std::string("\0\x01binary\xff", 9)}, {"preferences.txt", ""}};
        start.Level = 12;
        start.Skills = Replay::SkillOverride::Listed;
        start.SkillKeys = {"Steal", "Dive"};
        start.Start = Replay::StartMode::Infinity;
        start.OpensBoard = true;
        ReplayRecorder recorder(start);
        // Events go in before BeginFrame, which closes them into that frame, and PlayBegan comes
        // after it, so it marks the frame just begun. The endless frame at index 2 therefore gives
        // a PlayFrame of 3.
        for (const KeptFrame& f : Frames()) {
            for (const InputEvent& e : f.Events) recorder.OnPush(e);
            recorder.BeginFrame(f.Seconds, f.Width, f.Height, f.Endless);
            if (f.Endless) recorder.PlayBegan();
        }
        recorder.Proof(7);  // an earlier score, proved by every later replay
        // The last proof becomes the run's own score and pushes the 7 into Earlier. Both are told
        // after the fifth frame, so both carry frame 5.
        return recorder.Proof(-42);
    }
};

TEST_F(ReplayTest, WhatIsRecordedComesBackFrameByFrameThroughTheFile) {
    std::string error;
    const std::optional<Replay> back = Replay::Decode(Recorded().Encode(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Seed, 0xfeedfacecafebeefull);
    EXPECT_EQ(back->Files, Recorded().Files);
    EXPECT_EQ(back->Level, 12);
    EXPECT_EQ(back->Skills, Replay::SkillOverride::Listed);
    EXPECT_EQ(back->SkillKeys, (std::vector<std::string>{"Steal", "Dive"}));
    EXPECT_EQ(back->Start, Replay::StartMode::Infinity);
    EXPECT_TRUE(back->OpensBoard);
    EXPECT_EQ(back->Score, -42);
    // Frames are counted from 1 here, so 5 means that all five recorded frames lead up to the
    // score.
    EXPECT_EQ(back->ScoreFrame, 5);
    EXPECT_EQ(back->PlayFrame, 3) << "the endless play was prepared in the third frame";
    EXPECT_EQ(back->Earlier, (std::vector<Replay::Reported>{{5, 7, 3}}))
        << "told on frame 5, in the play prepared in frame 3";

    Catcher catcher;
    // The tap stands where the game would receive input, so it shows what Next queues for each
    // frame and in which order.
    engine::Input::SetTap(&catcher);
    ReplayFeeder feeder(*back);
    const std::vector<KeptFrame> kept = Frames();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        catcher.seen.clear();
        ReplayFrame frame;
        ASSERT_TRUE(feeder.Next(frame));
        EXPECT_EQ(frame.Seconds, kept[i].Seconds) << "the very step, to the last bit";
        // The first frame always has to tell the size, as there is none before it; after that only
        // index 2 does, going from 1600x900 to 1280x720. The other frames leave it out.
        EXPECT_EQ(frame.SizeChanged, i == 0 || i == 2);
        if (frame.SizeChanged) EXPECT_EQ(frame.Width, kept[i].Width);
        EXPECT_EQ(frame.EndlessStarted, kept[i].Endless);
        // This must stop the test on a mismatch, because the loop below indexes both lists by the
        // kept count.
        ASSERT_EQ(catcher.seen.size(), kept[i].Events.size());
        for (std::size_t k = 0; k < kept[i].Events.size(); ++k)
            EXPECT_TRUE(Same(catcher.seen[k], kept[i].Events[k])) << "event " << k;
    }
    ReplayFrame past;
    EXPECT_FALSE(feeder.Next(past)) << "nothing after the last kept frame";
    EXPECT_FALSE(feeder.ViewerLeft()) << "its own Escape is the run's, not the viewer's";
}

TEST_F(ReplayTest, TheViewersOwnInputNeverReachesTheRun) {
    ReplayFeeder feeder(Recorded());
    // Here the feeder itself is the tap, so input pushed from outside meets it first. The touch
    // and the key must not show up in Input's state, yet the Escape must still be noticed as the
    // viewer's wish to leave.
    engine::Input::SetTap(&feeder);
    engine::Input::Push(InputEvent::TouchAt(3, TouchPhase::Began, {10, 10}));
    engine::Input::Push(InputEvent::KeyEvent(engine::KeyCode::Escape, true));
    // Pushed events would become this frame's touches and keys here, so the checks mean something
    // only after this call.
    engine::Input::BeginFrame();
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(feeder.ViewerLeft());
}

TEST_F(ReplayTest, HeadlessFramesTakeAByteAndWindowStepsKeepWholeMicroseconds) {
    ReplayRecorder recorder(Replay{});
    recorder.BeginFrame(1.0 / 60, 1600, 900, false);
    // Measured after the first frame, which also has to store the window size; what follows is the
    // cost of a frame that changes nothing.
    const std::size_t first = recorder.Bytes();
    for (int i = 0; i < 1000; ++i) recorder.BeginFrame(1.0 / 60, 1600, 900, false);
    EXPECT_EQ(recorder.Bytes() - first, 1000u);
    // This step is 16666.6123 microseconds, which rounds to 16667 and so to 0.016667. It lies very
    // close to a sixtieth but is not one; only the exact 1.0 / 60 is kept as it is.
    const double step = Replay::QuantiseStep(0.0166666123456);
    EXPECT_EQ(step, 0.016667);
    EXPECT_EQ(Replay::QuantiseStep(1.0 / 60), 1.0 / 60);
}

TEST_F(ReplayTest, ABrokenFileIsRefusedWithAReason) {
    const std::string good = Recorded().Encode();
    // Re-seals a changed body with a matching checksum, so the check past the checksum is met.
    auto resealed = [](std::string bytes) {
        // The checksum is the last eight bytes and covers everything before them, so the old one
        // is cut off before the new sum is taken.
        bytes.resize(bytes.size() - 8);
        const std::uint64_t sum = ReplayBytes::Checksum(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // The sum is written lowest byte first, whatever the byte order of the machine.
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(sum >> (8 * i)));
        return bytes;
    };
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string otherVersion = good;
    // The version sits in the fifth byte, after the four that mark the file as a replay.
    otherVersion[4] = static_cast<char>(Replay::Version + 1);
    std::string sealedFrames = good;
    // Nine from the end is the last byte before the eight of the checksum, so the damage lands in
    // the last frame.
    sealedFrames[sealedFrames.size() - 9] = static_cast<char>(0xff);  // a frame with unknown flags
    std::string sealedTail = good;
    sealedTail.insert(sealedTail.size() - 8, "x");  // a byte after the last frame
    // Cutting 20 bytes removes the checksum and 12 bytes of body, so the last eight bytes left are
    // no longer a sum of the rest. The eight zeros after the bare header are only filler for
    // resealed to strip, which leaves a header with a matching checksum and nothing behind it.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a replay"},
        {"another file", "{\"boards\": {}}", "not a replay"},
        {"cut short", good.substr(0, good.size() - 20), "checksum"},
        {"a flipped bit", flipped, "checksum"},
        {"another version", resealed(otherVersion), "version"},
        {"a damaged frame", resealed(sealedFrames), "damaged"},
        {"bytes after the frames", resealed(sealedTail), ""},
        {"the header alone", resealed(good.substr(0, 12) + std::string(8, '\0')), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Replay::Decode(c.bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(ReplayTest, AFileOfTheFirstVersionStillPlaysFromItsStart) {
    // The first version had no play frames: the same file without them, sealed again.
    Replay run = Recorded();
    // Both play frames are zeroed because a file without them reads back as 0; the comparisons
    // with run at the end then hold.
    run.PlayFrame = 0;
    run.Earlier[0].PlayFrame = 0;
    const std::string withoutPlay = run.Encode();
    // Where a field's byte sits: the first byte that changes with it.
    auto byteOf = [&](auto change) {
        // Only one field differs between the two encodings. The checksum differs as well, but it
        // comes last, so the first mismatch is always the field. This counts on 0 and 1 both being
        // stored in a single byte.
        Replay changed = run;
        change(changed);
        const std::string bytes = changed.Encode();
        return static_cast<std::size_t>(
            std::mismatch(withoutPlay.begin(), withoutPlay.end(), bytes.begin()).first -
            withoutPlay.begin());
    };
    const std::size_t own = byteOf([](Replay& r) { r.PlayFrame = 1; });
    const std::size_t earlier = byteOf([](Replay& r) { r.Earlier[0].PlayFrame = 1; });
    ASSERT_LT(own, earlier);
    std::string first = withoutPlay.substr(0, withoutPlay.size() - 8);
    // The later byte goes first; erasing the earlier one first would shift the other down by one
    // and the wrong byte would be removed.
    first.erase(earlier, 1);
    first.erase(own, 1);
    first[4] = 1;
    // The sum is taken after the version byte is changed and both fields are gone, or the file
    // would be refused for its checksum before its version mattered.
    const std::uint64_t sum =
        ReplayBytes::Checksum(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
    for (int i = 0; i < 8; ++i) first.push_back(static_cast<char>(sum >> (8 * i)));

    std::string error;
    const std::optional<Replay> back = Replay::Decode(first, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->PlayFrame, 0);
    EXPECT_EQ(back->Score, -42);
    EXPECT_EQ(back->Earlier, run.Earlier);
    EXPECT_EQ(back->Frames, run.Frames);
}

TEST_F(ReplayTest, ARunCutAtAnEarlierScoreIsThatScoresOwnReplay) {
    // Ten frames, scores told on frames 3 and 7 (its play prepared in frame 5), the last on 10.
    ReplayRecorder recorder(Recorded());
    // Only frame 4 has a different step, so it can be recognised after the cut. The scores are 10
    // plus the frame, 13 on frame 3 and 17 on frame 7, and frame 7 comes after the play began in
    // frame 5.
    for (int i = 1; i <= 10; ++i) {
        recorder.BeginFrame(i == 4 ? 0.02 : 1.0 / 60, 800, 600, false);
        if (i == 5) recorder.PlayBegan();
        if (i == 3 || i == 7) recorder.Proof(10 + i);
    }
    const Replay run = recorder.Proof(99);
    // The cut makes the score told on frame 7 the run's own and keeps in Earlier only what was
    // told before it. The 13 carries play frame 0, as no play had been prepared by frame 3.
    const std::optional<Replay> cut = run.CutAt(7);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Score, 17);
    EXPECT_EQ(cut->ScoreFrame, 7);
    EXPECT_EQ(cut->PlayFrame, 5);
    EXPECT_EQ(cut->Earlier, (std::vector<Replay::Reported>{{3, 13, 0}}));
    EXPECT_EQ(cut->Seed, run.Seed);
    std::string error;
    const std::optional<Replay> back = Replay::Decode(cut->Encode(), error);
    ASSERT_TRUE(back) << error;
    ReplayFeeder feeder(*back);
    ReplayFrame frame;
    std::vector<double> steps;
    while (feeder.Next(frame)) steps.push_back(frame.Seconds);
    ASSERT_EQ(steps.size(), 7u) << "the frames up to the score, and no more";
    // Index 3 is frame 4, so the steps come back in their places and not merely in the right
    // number.
    EXPECT_EQ(steps[3], 0.02);

    EXPECT_EQ(run.CutAt(10)->Encode(), run.Encode()) << "its own score: the run itself";
    EXPECT_EQ(run.CutAt(3)->FrameCount, 3);
    EXPECT_FALSE(run.CutAt(4)) << "no score came on frame 4";
    EXPECT_FALSE(run.CutAt(11));
}

TEST_F(ReplayTest, EveryCutOfAGoodFileIsRefusedOrReadNeverOverrun) {
    // Each prefix resealed: the decoder meets the end of its bytes at every possible place.
    const std::string good = Recorded().Encode();
    const std::string body = good.substr(0, good.size() - 8);
    // The whole body is left out, as n stops one short of it. Every shorter prefix, down to
    // nothing but a checksum, has to be refused even though its sum matches.
    for (std::size_t n = 0; n < body.size(); ++n) {
        std::string cut = body.substr(0, n);
        const std::uint64_t sum =
            ReplayBytes::Checksum(reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size());
        for (int i = 0; i < 8; ++i) cut.push_back(static_cast<char>(sum >> (8 * i)));
        std::string error;
        EXPECT_FALSE(Replay::Decode(cut, error)) << "cut at " << n;
    }
}

TEST_F(ReplayTest, AFileThatCannotBeReadIsNamedInTheRefusal) {
    std::string error;
    EXPECT_FALSE(Replay::Load("/nonexistent/run.vrp", error));
    EXPECT_NE(error.find("/nonexistent/run.vrp"), std::string::npos) << error;
    // A folder exists as a path but has no bytes to read as a file, so it takes a different way to
    // failure than a missing one.
    EXPECT_FALSE(Replay::Load("/", error)) << "a folder";
}

}  // namespace
