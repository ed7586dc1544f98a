/*
 * Plays short scripts through a ScriptPlayer and checks the touches, keys and mouse events that
 * come out of the static Input. Script parses the text, and Run steps player and Input together,
 * returning a log that tests compare with literal lists. Gestures here get finger ids from 100
 * upwards in script order, and a skipped gesture still uses one up, while a touch line keeps the
 * id it names. World gestures and clicks depend on the WorldToScreen and Click callbacks; without
 * them the event is dropped and the script runs on.
 */
#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace velmora {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

/// Runs frames 1..last as the app does (script first, then the input's frame) and writes
/// down each frame's touches as "frame:id:phase@x,y".
class ScriptPlayerTest : public ::testing::Test {
protected:
    // Input is static and outlives a test, so it is cleared on both sides: a finger left down by
    // one test would otherwise appear in the next one's log.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    std::vector<std::string> Run(ScriptPlayer& player, long long last) {
        std::vector<std::string> seen;
        for (long long frame = 1; frame <= last; ++frame) {
            player.PlayFrame(frame);
            // Must follow PlayFrame: the events just played become this frame's touches here.
            // Swapped, a tap scripted for frame 10 would miss frame 10 in the log.
            Input::BeginFrame();
            for (const engine::Touch& t : Input::Touches()) {
                // Indexed by the numeric value of the phase, so the order must match the
                // TouchPhase enumeration.
                static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
                char at[64];
                // %g drops trailing zeros, which lets the expected strings say 30,40 instead of
                // 30.000000,40.000000.
                std::snprintf(at, sizeof at, "@%g,%g", t.Position.x, t.Position.y);
                seen.push_back(std::to_string(frame) + ":" + std::to_string(t.FingerId) + ":" +
                               names[static_cast<int>(t.Phase)] + at);
            }
        }
        return seen;
    }

    // An empty string from Parse means no error. The check is an EXPECT because a fatal gtest
    // assertion cannot be used in a function that returns a value.
    static InputScript Script(const char* text) {
        InputScript s;
        EXPECT_EQ(s.Parse(text, "test"), "");
        return s;
    }
};

TEST_F(ScriptPlayerTest, TapIsDownForTwoFramesWellUnderTheHoldThreshold) {
    ScriptPlayer player(Script("10 tap 30 40"));
    EXPECT_EQ(Run(player, 14),
              (std::vector<std::string>{"10:100:began@30,40", "11:100:stationary@30,40",
                                        "12:100:ended@30,40"}));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, HoldStaysStillUntilItsLengthThenLifts) {
    ScriptPlayer player(Script("5 hold 1 2\n100 hold 3 4 9"));
    std::vector<std::string> seen = Run(player, 120);
    // Default hold: began at 5, still through 34, lifted at 35 (half a second).
    ASSERT_EQ(seen.size(), 31u + 10u);
    // Entries 0 to 30 are the first hold, frames 5 to 35, and entries 31 to 40 are the second,
    // frames 100 to 109. The second hold gets finger 101 although 100 has long been lifted.
    EXPECT_EQ(seen.front(), "5:100:began@1,2");
    for (int i = 1; i < 30; ++i) EXPECT_EQ(seen[i], std::to_string(5 + i) + ":100:stationary@1,2");
    EXPECT_EQ(seen[30], "35:100:ended@1,2");
    // A hold of 9 frames lasts exactly the 0.15 s threshold at 60 frames per second.
    EXPECT_EQ(seen[31], "100:101:began@3,4");
    EXPECT_EQ(seen.back(), "109:101:ended@3,4");
}

TEST_F(ScriptPlayerTest, SwipeMovesOverFourFramesAndLiftsOnTheFifth) {
    // The 80 units in y are split over four moves of 20, so the finger reaches 180 on frame 24 and
    // lifts from that same spot on frame 25.
    ScriptPlayer player(Script("20 swipe 100 100 100 180"));
    EXPECT_EQ(Run(player, 30),
              (std::vector<std::string>{"20:100:began@100,100", "21:100:moved@100,120",
                                        "22:100:moved@100,140", "23:100:moved@100,160",
                                        "24:100:moved@100,180", "25:100:ended@100,180"}));
}

TEST_F(ScriptPlayerTest, GesturesOverlapOnTheirOwnFingersAndTouchKeepsItsId) {
    // The hold is still down on finger 100 when the tap begins, so the tap takes 101. A hold of 4
    // from frame 1 lifts on frame 5, one frame after the tap that began on frame 2.
    ScriptPlayer player(
        Script("1 hold 0 0 4\n2 tap 5 5\n2 touch 7 began 9 9\n3 touch 7 ended 9 9"));
    EXPECT_EQ(Run(player, 6),
              (std::vector<std::string>{
                  "1:100:began@0,0", "2:100:stationary@0,0", "2:101:began@5,5", "2:7:began@9,9",
                  "3:100:stationary@0,0", "3:101:stationary@5,5", "3:7:ended@9,9",
                  "4:100:stationary@0,0", "4:101:ended@5,5", "5:100:ended@0,0"}));
}

TEST_F(ScriptPlayerTest, GesturesStayOffFingersTheScriptNames) {
    ScriptPlayer player(Script("1 touch 100 began 0 0\n1 touch 101 began 0 0\n1 tap 5 5"));
    std::vector<std::string> seen = Run(player, 1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], "1:102:began@5,5");
}

TEST_F(ScriptPlayerTest, EventsBeforeTheFirstFrameArePlayedAtIt) {
    // Run starts at frame 1, so an event marked 0 is already due by then and must be played late
    // rather than dropped.
    ScriptPlayer player(Script("0 touch 3 began 1 1"));
    EXPECT_EQ(Run(player, 1), (std::vector<std::string>{"1:3:began@1,1"}));
}

TEST_F(ScriptPlayerTest, WorldGesturesArePlacedOnceWhenTheyBegin) {
    ScriptPlayer player(Script("2 hold-world 1 2 3"));
    int asked = 0;
    Vec2 cameraOffset{100, 50};
    // Counts its calls and adds an offset that changes later. World point 1,2 becomes 10,20 and,
    // with the first offset of 100,50, lands at 110,70.
    player.WorldToScreen = [&](Vec2 world) {
        ++asked;
        return world * 10 + cameraOffset;
    };
    player.PlayFrame(1);
    player.PlayFrame(2);
    Input::BeginFrame();
    cameraOffset = {0, 0};  // the camera moves on: the finger stays where it went down
    for (long long f = 3; f <= 5; ++f) {
        player.PlayFrame(f);
        Input::BeginFrame();
    }
    // The hold of 3 that began on frame 2 lifts on frame 5. An ended touch is still listed in the
    // frame it ends, so the count is one and its final position can be read.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).Position, (Vec2{110, 70}));
    EXPECT_EQ(asked, 1);
}

TEST_F(ScriptPlayerTest, UnplaceableWorldGesturesAreSkippedWithoutAStuckFinger) {
    // The tap comes out on finger 101 because the skipped world gesture before it has already used
    // up 100.
    const std::vector<std::string> onlyTheTap = {"2:101:began@5,5", "3:101:stationary@5,5",
                                                 "4:101:ended@5,5"};
    ScriptPlayer noCamera(Script("1 tap-world 1 2\n2 tap 5 5"));
    EXPECT_EQ(Run(noCamera, 5), onlyTheTap);
    // Both players write to the same static Input, so it is cleared before the second one starts
    // again at frame 1.
    Input::Reset();
    ScriptPlayer badCamera(Script("1 tap-world 1 2\n2 tap 5 5"));
    // A coordinate that is not a number must count as no position at all, just like a missing
    // callback.
    badCamera.WorldToScreen = [](Vec2) { return Vec2{NAN, 0}; };
    EXPECT_EQ(Run(badCamera, 5), onlyTheTap);
}

TEST_F(ScriptPlayerTest, KeysAndMouseGoThroughTheInput) {
    // In a key line the first word is the key and the second what happens to it, so "up down"
    // presses the Up key and "up up" releases it.
    ScriptPlayer player(Script("1 key up down\n1 mouse down 4 5\n2 key up up\n2 mouse up 6 7\n"));
    player.PlayFrame(1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Up));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{4, 5}));
    player.PlayFrame(2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Up));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, AClickIsATapOfItsOwnFingerAtTheButtonsCentre) {
    // The first Play click takes finger 100 and Missing uses up 101, so the tap gets 102 and the
    // second Play click 103.
    ScriptPlayer player(Script("3 click Play\n3 click Missing\n4 tap 9 9\n6 click Play"));
    std::vector<std::string> asked;
    player.Click = [&](const std::string& name) -> std::optional<Vec2> {
        asked.push_back(name);
        if (name != "Play") return std::nullopt;
        // The button has moved by the second click: each click finds it where it is then.
        return asked.size() == 1 ? Vec2{30, 40} : Vec2{50, 60};
    };
    const std::vector<std::string> seen = Run(player, 8);
    EXPECT_EQ(asked, (std::vector<std::string>{"Play", "Missing", "Play"}));
    // A missing button is only logged: no finger goes down for it.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "3:100:began@30,40", "4:100:stationary@30,40", "4:102:began@9,9",
                        "5:100:ended@30,40", "5:102:stationary@9,9",
                        "6:102:ended@9,9", "6:103:began@50,60", "7:103:stationary@50,60",
                        "8:103:ended@50,60"}));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, WithoutAUiAClickIsOnlyLogged) {
    // No Click callback is set. The event must still be consumed, or the player would not report
    // itself finished.
    ScriptPlayer player(Script("1 click Play"));
    EXPECT_TRUE(Run(player, 4).empty());
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace velmora
