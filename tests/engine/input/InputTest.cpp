/*
 * Plays input reports into the static Input queue and checks what each following frame shows for
 * touches, mouse, keys and loss of focus. Tests push a number of events, then call
 * Input::BeginFrame, often through Frame(), and read the state of that frame. The rule behind many
 * cases is that a finger, button or key cannot go down and up in one frame, so the later change
 * waits for the next. Input is shared by the whole process, so the fixture resets it around each
 * test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using P = TouchPhase;

/// One frame's touches, written "id:phase" so whole sequences compare at a glance.
std::string Frame() {
    // Advances the input by one frame, so each call in a test uses up a frame, also when its
    // result is thrown away.
    Input::BeginFrame();
    std::string out;
    for (const Touch& t : Input::Touches()) {
        // Indexed by the phase's number, so the order here must match the order of TouchPhase.
        static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
        if (!out.empty()) out += ' ';
        out += std::to_string(t.FingerId) + ':' + names[static_cast<int>(t.Phase)];
    }
    return out;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Finger(int id, P phase, Vec2 p = {10, 20}) {
        Input::Push(InputEvent::TouchAt(id, phase, p));
    }
};

TEST_F(InputTest, FingerLivesFromBeganThroughStationaryAndMovedToEnded) {
    Finger(1, P::Began, {10, 20});
    EXPECT_EQ(Frame(), "1:began");
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vec2{});
    // With no report at all, a held finger turns from began to stationary by itself.
    EXPECT_EQ(Frame(), "1:stationary");
    Finger(1, P::Moved, {13, 24});
    EXPECT_EQ(Frame(), "1:moved");
    EXPECT_EQ(Input::GetTouch(0).Position, (Vec2{13, 24}));
    // The new position less the last frame's: (13, 24) - (10, 20) = (3, 4).
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, (Vec2{3, 4}));
    // A move report that lands where the finger already is, is no move.
    Finger(1, P::Moved, {13, 24});
    EXPECT_EQ(Frame(), "1:stationary");
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vec2{});
    Finger(1, P::Ended, {15, 24});
    EXPECT_EQ(Frame(), "1:ended");
    EXPECT_EQ(Input::GetTouch(0).Position, (Vec2{15, 24}));
    EXPECT_EQ(Frame(), "");
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Several reports arriving between two frames, and what the frames after them show.
struct Sequence {
    const char* name;
    std::vector<InputEvent> events;
    std::vector<std::string> frames;
};

// All reports use one point, so the phases alone tell the sequences apart. In the two taps, each
// of the four reports needs a frame of its own, because a finger cannot begin and end in one
// frame. In the last sequence finger 2 begins in frame 1 although finger 1's lift, queued before
// it, is still waiting.
std::vector<Sequence> Sequences() {
    auto T = [](int id, P phase) { return InputEvent::TouchAt(id, phase, {5, 5}); };
    std::vector<Sequence> s = {
        {"tap between two frames is never lost",
         {T(1, P::Began), T(1, P::Ended)},
         {"1:began", "1:ended", ""}},
        {"cancel between two frames",
         {T(1, P::Began), T(1, P::Canceled)},
         {"1:began", "1:canceled", ""}},
        {"two taps of one finger keep their order",
         {T(1, P::Began), T(1, P::Ended), T(1, P::Began), T(1, P::Ended)},
         {"1:began", "1:ended", "1:began", "1:ended", ""}},
        {"lift without a press", {T(4, P::Ended)}, {"", ""}},
        {"move without a press", {T(4, P::Moved), T(4, P::Stationary)}, {""}},
        {"second lift is ignored",
         {T(1, P::Began), T(1, P::Ended), T(1, P::Ended), T(1, P::Canceled)},
         {"1:began", "1:ended", ""}},
        {"other fingers are not held back by one that waits",
         {T(1, P::Began), T(1, P::Ended), T(2, P::Began)},
         {"1:began 2:began", "1:ended 2:stationary", "2:stationary"}},
    };
    return s;
}

TEST_F(InputTest, ReportsBetweenFramesPlayOutOneChangePerFrame) {
    for (const Sequence& seq : Sequences()) {
        SCOPED_TRACE(seq.name);
        // Each sequence must start with no finger held and nothing queued by the one before it.
        Input::Reset();
        for (const InputEvent& e : seq.events) Input::Push(e);
        for (std::size_t i = 0; i < seq.frames.size(); ++i)
            EXPECT_EQ(Frame(), seq.frames[i]) << "frame " << i + 1;
    }
}

TEST_F(InputTest, FingerIdReusedWhileDownCancelsTheOldTouchThenBeginsAgain) {
    Finger(3, P::Began, {1, 1});
    EXPECT_EQ(Frame(), "3:began");
    // One report makes two changes: the old touch is canceled in this frame and the new one begins
    // in the next, at the new position.
    Finger(3, P::Began, {50, 50});
    EXPECT_EQ(Frame(), "3:canceled");
    EXPECT_EQ(Frame(), "3:began");
    EXPECT_EQ(Input::GetTouch(0).Position, (Vec2{50, 50}));
    Finger(3, P::Ended, {50, 50});
    EXPECT_EQ(Frame(), "3:ended");
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, TenFingersAtOnceAllBeginAndAllEnd) {
    for (int id = 0; id < 10; ++id) Finger(id, P::Began, {10.0f * id, 0});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Input::GetTouch(i).FingerId, i);  // in the order they went down
        EXPECT_EQ(Input::GetTouch(i).Phase, P::Began);
    }
    // Lifted in the reverse order, so ending a touch cannot depend on its place in the list.
    for (int id = 9; id >= 0; --id) Finger(id, P::Ended);
    Frame();
    for (const Touch& t : Input::Touches()) EXPECT_EQ(t.Phase, P::Ended);
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, FingersBeyondTheLimitAreIgnoredAndLeaveNothingStuck) {
    const int many = Input::MaxTouches + 5;
    for (int id = 0; id < many; ++id) Finger(id, P::Began);
    Frame();
    EXPECT_EQ(Input::TouchCount(), Input::MaxTouches);
    // The five refused fingers lift as well; with no touch to their name, those lifts must pass
    // unseen.
    for (int id = 0; id < many; ++id) Finger(id, P::Ended);
    Frame();
    EXPECT_EQ(Frame(), "");
    // Room is free again for a new finger.
    Finger(7, P::Began);
    EXPECT_EQ(Frame(), "7:began");
}

TEST_F(InputTest, OutOfRangeTouchIndexReadsAsNoTouch) {
    Finger(1, P::Began, {3, 4});
    Frame();
    // -1 lies before the list and 1 just past its only entry. The real touch is at (3, 4), so an
    // index pulled into range would not read as zero.
    EXPECT_EQ(Input::GetTouch(-1).Position, Vec2{});
    EXPECT_EQ(Input::GetTouch(1).Position, Vec2{});
}

TEST_F(InputTest, TouchesOutsideTheWindowAreReportedAsTheyCome) {
    Finger(1, P::Began, {-40, 2000});
    Finger(1, P::Ended, {-50, 2100});
    EXPECT_EQ(Frame(), "1:began");
    EXPECT_EQ(Frame(), "1:ended");
    EXPECT_EQ(Input::GetTouch(0).Position, (Vec2{-50, 2100}));
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, FloodOfMovesKeepsTheLatestPositionAndTheLift) {
    Finger(1, P::Began, {0, 0});
    Frame();
    // Three times as many moves as the queue's capacity: moves may give way when it is full, but
    // the press and the lifts pushed later must still get in.
    for (int i = 1; i <= 3 * Input::QueueCapacity; ++i)
        Finger(1, P::Moved, {static_cast<float>(i), 0});
    // Another finger's moves interleaved, so moves cannot simply be merged.
    Finger(2, P::Began);
    for (int i = 0; i < 2 * Input::QueueCapacity; ++i) {
        Finger(1, P::Moved, {1, static_cast<float>(i)});
        Finger(2, P::Moved, {2, static_cast<float>(i)});
    }
    Finger(1, P::Ended, {9, 9});
    Finger(2, P::Ended, {8, 8});
    // Finger 1 began in an earlier frame, so its moves and its lift can all play out in this one.
    // Finger 2 begins only now, so its lift waits a frame.
    EXPECT_EQ(Frame(), "1:ended 2:began");
    EXPECT_EQ(Frame(), "2:ended");
    EXPECT_EQ(Frame(), "");
}

// ---- mouse

TEST_F(InputTest, MousePlaysAsOneFingerWhileThePrimaryButtonIsDown) {
    Input::Push(InputEvent::MouseMove({5, 6}));
    EXPECT_EQ(Frame(), "");
    EXPECT_EQ(Input::MousePosition(), (Vec2{5, 6}));
    Input::Push(InputEvent::MouseDown({10, 10}));
    EXPECT_EQ(Frame(), "-1:began");
    EXPECT_EQ(Input::GetTouch(0).FingerId, Input::MouseFingerId);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::Push(InputEvent::MouseMove({20, 10}));
    EXPECT_EQ(Frame(), "-1:moved");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, (Vec2{10, 0}));
    Input::Push(InputEvent::MouseUp({25, 10}));
    EXPECT_EQ(Frame(), "-1:ended");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{25, 10}));
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, QuickClickShowsTheDownEdgeThenTheUpEdge) {
    Input::Push(InputEvent::MouseDown({1, 1}));
    Input::Push(InputEvent::MouseUp({1, 1}));
    Input::Push(InputEvent::MouseMove({7, 7}));  // after the release: waits with it
    // The release waits because the press has taken this frame, and the move behind it waits too:
    // MousePosition stays at (1, 1) until the frame that shows the release.
    EXPECT_EQ(Frame(), "-1:began");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{1, 1}));
    EXPECT_EQ(Frame(), "-1:ended");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{7, 7}));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, OtherButtonsAndMadeUpPressesAreNoTouch) {
    Input::Push(InputEvent::MouseDown({1, 1}, 1));
    InputEvent fromFinger = InputEvent::MouseDown({2, 2});
    // A press made from a finger still counts as button 0, but it must not become a second touch
    // next to the finger's own.
    fromFinger.FromTouch = true;
    Input::Push(fromFinger);
    EXPECT_EQ(Frame(), "");
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputTest, ReleaseWithoutPressAndDoublePressAreHarmless) {
    Input::Push(InputEvent::MouseUp({1, 1}));
    EXPECT_EQ(Frame(), "");
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::Push(InputEvent::MouseDown({1, 1}));
    Frame();
    Input::Push(InputEvent::MouseDown({2, 2}));
    // The repeated press neither restarts the touch nor counts as a move, though it comes from (2,
    // 2) rather than (1, 1).
    EXPECT_EQ(Frame(), "-1:stationary");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::Push(InputEvent::MouseUp({2, 2}));
    EXPECT_EQ(Frame(), "-1:ended");
    EXPECT_EQ(Frame(), "");
}

// ---- keys

TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesShowsBothEdges) {
    Input::Push(InputEvent::KeyEvent(KeyCode::Up, true));
    Input::Push(InputEvent::KeyEvent(KeyCode::Up, false));
    Input::Push(InputEvent::KeyEvent(KeyCode::Down, true));
    // Up's press takes this frame and its release waits, yet Down, queued after that release,
    // still gets its edge now: one key's wait does not hold back another.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Up));
    EXPECT_TRUE(Input::GetKey(KeyCode::Up));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Up));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Down));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Up));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Up));
    EXPECT_FALSE(Input::GetKey(KeyCode::Up));
    EXPECT_TRUE(Input::GetKey(KeyCode::Down));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Down));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Up));
}

TEST_F(InputTest, RepeatedPressAndUnpairedReleaseMakeNoEdges) {
    Input::Push(InputEvent::KeyEvent(KeyCode::Escape, false));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Input::Push(InputEvent::KeyEvent(KeyCode::Escape, true));
    Frame();
    // A press of a key already held, as auto-repeat sends, keeps it held without a new down edge.
    Input::Push(InputEvent::KeyEvent(KeyCode::Escape, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Codes outside the table read as never pressed.
    Input::Push(InputEvent::KeyEvent(static_cast<KeyCode>(999), true));
    Frame();
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(999)));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST(KeyCodeTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int k = 1; k < KeyCodeCount; ++k) {
        auto key = static_cast<KeyCode>(k);
        // A name that two codes shared could read back as only one of them, so this also proves
        // the names distinct.
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Case does not matter, enter is taken for Return, and the whole word must match: leftt is not
    // Left.
    EXPECT_EQ(KeyFromName("LEFT"), KeyCode::Left);
    EXPECT_EQ(KeyFromName("enter"), KeyCode::Return);
    EXPECT_EQ(KeyFromName("none"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
    EXPECT_EQ(KeyFromName("leftt"), std::nullopt);
}

// ---- letting go of everything

TEST_F(InputTest, CancelAllLetsGoOfFingersButtonsAndKeys) {
    Finger(1, P::Began);
    Input::Push(InputEvent::MouseDown({1, 1}));
    Input::Push(InputEvent::KeyEvent(KeyCode::Right, true));
    Frame();
    // One event lets go of all of it in a single frame: both touches, the mouse's included, end as
    // canceled, while the key and the button show an ordinary up edge.
    Input::Push(InputEvent::CancelEverything());
    EXPECT_EQ(Frame(), "1:canceled -1:canceled");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Right));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Right));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Frame(), "");
    // The releases that come late, once the player is back, change nothing.
    Input::Push(InputEvent::MouseUp({1, 1}));
    Input::Push(InputEvent::KeyEvent(KeyCode::Right, false));
    Finger(1, P::Ended);
    EXPECT_EQ(Frame(), "");
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Right));
}

TEST_F(InputTest, ALostWindowIsSaidForTheOneFrameThatLetGo) {
    Frame();
    EXPECT_FALSE(Input::FocusLost());
    Input::Push(InputEvent::CancelEverything());
    Frame();
    EXPECT_TRUE(Input::FocusLost()) << "with nothing held as well";
    Frame();
    EXPECT_FALSE(Input::FocusLost());
    // A press in the same frame is seen first; the loss is said in the frame that lets go.
    Finger(1, P::Began);
    Input::Push(InputEvent::CancelEverything());
    EXPECT_EQ(Frame(), "1:began");
    EXPECT_FALSE(Input::FocusLost());
    EXPECT_EQ(Frame(), "1:canceled");
    EXPECT_TRUE(Input::FocusLost());
}

TEST_F(InputTest, CancelRightAfterAPressStillShowsThePressFirst) {
    Finger(1, P::Began);
    Input::Push(InputEvent::KeyEvent(KeyCode::Space, true));
    Input::Push(InputEvent::CancelEverything());
    Finger(2, P::Began);  // after the cancel: begins after it too
    // Finger 2 has nothing of its own to wait for. It is held back because the cancel waits, and a
    // press queued behind a cancel stays behind it.
    EXPECT_EQ(Frame(), "1:began");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Frame(), "1:canceled 2:began");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Frame(), "2:stationary");
}

TEST_F(InputTest, ResetForgetsQueuedAndHeldInput) {
    Finger(1, P::Began);
    Input::Push(InputEvent::KeyEvent(KeyCode::A, true));
    Frame();
    Finger(2, P::Began);
    // Drops the held finger and key and the still queued finger 2 without a word: unlike after a
    // cancel, no canceled touch follows.
    Input::Reset();
    EXPECT_EQ(Frame(), "");
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

}  // namespace
}  // namespace engine
