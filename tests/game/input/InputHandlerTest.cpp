/*
 * Runs the touch input handler in a small scene and checks which gestures it raises, where and
 * when. The fixture assembles a GameplayManager, a main camera and the handler; a test pushes
 * touch events into the static engine::Input, then steps frames, and the handler's callbacks fill
 * seen and starts. The handler's entity goes off in the first frame unless a play has begun, so
 * tests that want gestures call Play first. Input, Screen and the time scale are reached through
 * static calls, not through the scene, so a test that changes one must put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/MainCam.h"
#include "game/core/GameplayManager.h"
#include "game/input/InputHandler.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr double Frame = 1.0 / 60;
// On the 1600 x 900 screen the flick length is 45 pixels; a camera at (0, 0) with half-height
// 17.5 shows 900 / 35 pixels per world unit, the screen's middle being the world's origin.
constexpr float PixelsPerUnit = 900.0f / 35;
// Turns a screen point into the world point the handler should report: (1200, 300) is (400, -150)
// from the middle, so about (15.56, -5.83) in the world. It holds only for the default screen size
// and a camera at the origin.
Vec2 World(Vec2 pixels) {
    return (pixels - Vec2{800, 450}) / PixelsPerUnit;
}

// One raised callback. The point is in world units but the travel stays in screen pixels; clicks
// and holds have no travel and leave it zero.
struct Gesture {
    std::string kind;
    Vec2 at;
    Vec2 travel;
};

class InputHandlerTest : public ::testing::Test {
protected:
    InputHandlerTest() {
        engine::Input::Reset();
        engine::Screen::Reset();
        // Turned on deliberately: the first test checks that it is off again once the handler has
        // been set up.
        engine::Input::SetSimulateMouseWithTouches(true);
        scene.AddSystem<engine::InputSystem>();

        // The entities are created inactive and switched on only when their components are in
        // place, so the camera is already marked as main when it wakes.
        engine::Entity* gmEntity = scene.CreateEntity("GameplayManager", nullptr, false);
        gm = gmEntity->AddComponent<GameplayManager>();
        engine::Entity* cam = scene.CreateEntity("camera", nullptr, false);
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->IsMain = true;
        cam->AddComponent<MainCam>();
        engine::Entity* inputEntity = scene.CreateEntity("input", nullptr, false);
        input = inputEntity->AddComponent<InputHandler>();
        gmEntity->SetActive(true);
        cam->SetActive(true);
        inputEntity->SetActive(true);
        Listen();
        // This frame is where the handler, finding no play begun, switches its entity off.
        Frames(1);
    }
    ~InputHandlerTest() override { engine::Input::Reset(); }

    // Starts go to a list of their own, so that seen holds gestures alone and its size can be
    // compared with the number expected.
    void Listen() {
        input->OnClick += [this](Vec2 p) { seen.push_back({"click", p, {}}); };
        input->OnHold += [this](Vec2 p) { seen.push_back({"hold", p, {}}); };
        input->OnFlickUp += [this](Vec2 p, Vec2 d) { seen.push_back({"up", p, d}); };
        input->OnFlickDown += [this](Vec2 p, Vec2 d) { seen.push_back({"down", p, d}); };
        input->OnFlickRight += [this](Vec2 p, Vec2 d) { seen.push_back({"right", p, d}); };
        input->OnFlickLeft += [this](Vec2 p, Vec2 d) { seen.push_back({"left", p, d}); };
        input->OnStart += [this](Vec2 p) { starts.push_back(p); };
    }
    // Both calls are needed: preparing a play alone leaves the input off.
    void Play() {
        gm->PrepGame(false);
        gm->StartGame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(Frame);
    }
    // The event takes effect in the next frame that is run, so each call needs a Frames after it.
    void Touch(int finger, TouchPhase phase, Vec2 at) {
        engine::Input::Push(engine::InputEvent::TouchAt(finger, phase, at));
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Gesture& g : seen) kinds.push_back(g.kind);
        return kinds;
    }

    engine::Scene scene;
    GameplayManager* gm = nullptr;
    InputHandler* input = nullptr;
    std::vector<Gesture> seen;
    std::vector<Vec2> starts;
};

// The points come out of float divisions, so they are compared to a thousandth rather than
// exactly.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(InputHandlerTest, OffUntilAPlayStartsAndFingersAreNotAlsoMouseClicks) {
    EXPECT_FALSE(engine::Input::SimulateMouseWithTouches());
    EXPECT_FALSE(input->GetEntity().ActiveSelf());
    Touch(1, TouchPhase::Began, {800, 450});
    Frames(1);
    Touch(1, TouchPhase::Ended, {800, 450});
    Frames(1);
    EXPECT_TRUE(seen.empty());
    Play();
    EXPECT_TRUE(input->GetEntity().ActiveSelf());
}

// One finger, one gesture: what it did between going down and the gesture it yields.
TEST_F(InputHandlerTest, EachFingerMakesOneGesture) {
    struct Step {
        int frame;  // frames after going down
        TouchPhase phase;
        Vec2 at;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Gesture expected;
    };
    const Vec2 s{800, 450};
    // The straight-line distance from the press point decides a flick: (40, 40) is 56.6 pixels
    // long and counts, though neither axis reaches 45. The longer axis gives the direction and a
    // tie goes sideways. A flick reports the press point, a click the point of release. In the
    // slow swipe the finger is 40 pixels away when the hold time runs out, so the jump to 200
    // comes too late to be a flick.
    const std::vector<Case> cases = {
        {"tap", {{1, TouchPhase::Ended, s}}, {"click", World(s), {}}},
        {"tap after a small slide",
         {{2, TouchPhase::Moved, s + Vec2{30, 0}}, {3, TouchPhase::Ended, s + Vec2{30, 0}}},
         {"click", World(s + Vec2{30, 0}), {}}},
        {"taken over by the system",
         {{3, TouchPhase::Canceled, s + Vec2{5, 5}}},
         {"click", World(s + Vec2{5, 5}), {}}},
        {"flick up", {{3, TouchPhase::Moved, s + Vec2{10, 60}}}, {"up", World(s), {10, 60}}},
        {"flick down",
         {{3, TouchPhase::Moved, s + Vec2{-10, -60}}},
         {"down", World(s), {-10, -60}}},
        {"flick right", {{3, TouchPhase::Moved, s + Vec2{60, 20}}}, {"right", World(s), {60, 20}}},
        {"flick left", {{3, TouchPhase::Moved, s + Vec2{-60, 20}}}, {"left", World(s), {-60, 20}}},
        {"45 degrees up right is sideways",
         {{2, TouchPhase::Moved, s + Vec2{40, 40}}},
         {"right", World(s), {40, 40}}},
        {"45 degrees down left is sideways",
         {{2, TouchPhase::Moved, s + Vec2{-40, -40}}},
         {"left", World(s), {-40, -40}}},
        {"flick released in the same move",
         {{1, TouchPhase::Ended, s + Vec2{0, 80}}},
         {"up", World(s), {0, 80}}},
        {"exactly the flick length is not a flick",
         {{2, TouchPhase::Moved, s + Vec2{0, 45}}, {3, TouchPhase::Ended, s + Vec2{0, 45}}},
         {"click", World(s + Vec2{0, 45}), {}}},
        {"slow swipe becomes a hold where the finger is",
         {{3, TouchPhase::Moved, s + Vec2{0, 15}},
          {6, TouchPhase::Moved, s + Vec2{0, 30}},
          {7, TouchPhase::Moved, s + Vec2{0, 40}},
          {12, TouchPhase::Moved, s + Vec2{0, 200}},
          {14, TouchPhase::Ended, s + Vec2{0, 200}}},
         {"hold", World(s + Vec2{0, 40}), {}}},
    };
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        Touch(7, TouchPhase::Began, s);
        Frames(1);
        int frame = 0;
        for (const Step& step : c.steps) {
            // Step frames count from the press, and the event must fall in the step's own frame.
            // For a first step at 3, two frames pass, the event is pushed, and the third frame
            // sees it.
            Frames(step.frame - frame - 1);
            Touch(7, step.phase, step.at);
            Frames(1);
            frame = step.frame;
        }
        // Where the steps already ended the touch, this is a second end for a finger no longer
        // down, and it must raise nothing.
        Touch(7, TouchPhase::Ended, c.steps.back().at);  // lift it if it is still down
        // Half a second, well past the hold time, so a late extra hold would show up in the count
        // below.
        Frames(30);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].kind, c.expected.kind);
        ExpectNear(seen[0].at, c.expected.at);
        ExpectNear(seen[0].travel, c.expected.travel);
    }
}

TEST_F(InputHandlerTest, AStillFingerHoldsAfterItsTimeWithoutBeingLifted) {
    Play();
    const Vec2 at{1200, 300};
    Touch(3, TouchPhase::Began, at);
    Frames(1);
    ASSERT_EQ(starts.size(), 1u);
    ExpectNear(starts[0], World(at));
    // 0.15 s of real time: nine frames of a sixtieth
    Frames(8);
    EXPECT_TRUE(seen.empty()) << "0.133 s is not a hold yet";
    // Ten frames after the press frame make 0.167 s. The ninth falls right on 0.15 s, where
    // rounding could decide either way, so it is not checked.
    Frames(2);
    ASSERT_EQ(Kinds(), std::vector<std::string>{"hold"});
    ExpectNear(seen[0].at, World(at));
    // A move of 300 pixels would be a flick for a fresh finger, but this one has already made its
    // gesture.
    Touch(3, TouchPhase::Moved, at + Vec2{0, 300});
    Frames(2);
    Touch(3, TouchPhase::Ended, at + Vec2{0, 300});
    Frames(2);
    EXPECT_EQ(Kinds(), std::vector<std::string>{"hold"})
        << "nothing more until it is put down again";
}

// Does without the fixture, whose constructor runs a frame before any play. Here the play begins
// first, so the handler's first frame must leave its entity on.
TEST(InputHandlerStartTest, APlayStartedBeforeTheFirstFrameKeepsTheInputOn) {
    engine::Input::Reset();
    engine::Scene scene;
    engine::Entity* gmEntity = scene.CreateEntity("GameplayManager");
    auto* gm = gmEntity->AddComponent<GameplayManager>();
    engine::Entity* inputEntity = scene.CreateEntity("input");
    inputEntity->AddComponent<InputHandler>();
    gm->StartTutorial();
    scene.Frame(Frame);
    EXPECT_TRUE(inputEntity->ActiveSelf());
}

TEST_F(InputHandlerTest, TheHoldRunsOnRealTimeThroughSlowMotion) {
    Play();
    engine::Time::SetScale(0.1f);
    Touch(3, TouchPhase::Began, {400, 400});
    // Eleven frames are 0.183 s of real time but only 0.018 s of scaled time, so a hold can only
    // come from the unscaled clock.
    Frames(11);
    engine::Time::SetScale(1);
    EXPECT_EQ(Kinds(), std::vector<std::string>{"hold"});
}

TEST_F(InputHandlerTest, TwoFingersEachMakeTheirOwnGesture) {
    Play();
    Touch(1, TouchPhase::Began, {300, 300});
    Touch(2, TouchPhase::Began, {1300, 300});
    Frames(1);
    Touch(1, TouchPhase::Ended, {300, 300});
    // Finger 2 rises 100 pixels in the same frame in which finger 1 is lifted; neither may disturb
    // the other's press point.
    Touch(2, TouchPhase::Moved, {1300, 400});
    Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"click", "up"}));
    ExpectNear(seen[0].at, World({300, 300}));
    ExpectNear(seen[1].at, World({1300, 300}));
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(InputHandlerTest, NoGesturesWhileAPlayIsPreparedNorFromFingersDownMeanwhile) {
    Play();
    gm->EndGame(false);
    gm->PrepGame(false);  // the next play: input off until it starts
    Touch(1, TouchPhase::Began, {800, 450});
    // A third of a second, more than twice the hold time, so a tracked finger would have made a
    // hold by now.
    Frames(20);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(starts.empty());

    gm->StartGame();
    Touch(1, TouchPhase::Ended, {800, 450});
    Frames(2);
    EXPECT_TRUE(seen.empty()) << "that finger went down while the input was off";
    Touch(1, TouchPhase::Began, {800, 450});
    Frames(1);
    Touch(1, TouchPhase::Ended, {800, 450});
    Frames(1);
    EXPECT_EQ(Kinds(), std::vector<std::string>{"click"});
}

// Switching the entity off must drop the tracked fingers. Otherwise the old press would turn into
// a hold, or into a click on release, after the pause.
TEST_F(InputHandlerTest, AFingerDownWhenTheInputIsSwitchedOffIsForgotten) {
    Play();
    Touch(1, TouchPhase::Began, {800, 450});
    Frames(2);
    input->GetEntity().SetActive(false);  // paused
    Frames(3);
    input->GetEntity().SetActive(true);
    Frames(20);
    Touch(1, TouchPhase::Ended, {800, 450});
    Frames(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(input->TrackedCount(), 0);
}

TEST_F(InputHandlerTest, AListenerThatSwitchesTheInputOffStopsTheRestOfTheFrame) {
    Play();
    // The click of finger 1 switches the input off while finger 2's click is still due in the same
    // frame; that second click must not be raised.
    input->OnClick += [this](Vec2) { input->GetEntity().SetActive(false); };
    Touch(1, TouchPhase::Began, {300, 300});
    Touch(2, TouchPhase::Began, {1300, 300});
    Frames(1);
    Touch(1, TouchPhase::Ended, {300, 300});
    Touch(2, TouchPhase::Ended, {1300, 300});
    Frames(1);
    EXPECT_EQ(Kinds(), std::vector<std::string>{"click"});
    // Switching on again shows that the second finger was dropped, not merely put aside.
    input->GetEntity().SetActive(true);
    Frames(1);
    EXPECT_EQ(input->TrackedCount(), 0);
}

TEST_F(InputHandlerTest, TheFlickLengthFollowsTheScreenHeight) {
    engine::Screen::SetSize(2400, 1080);
    // 54 pixels here against 45 on the 900-pixel screen; the hold time does not depend on the
    // screen.
    EXPECT_FLOAT_EQ(InputHandler::InputTouch::FlickDistance(), 1080 * 0.05f);
    EXPECT_FLOAT_EQ(InputHandler::InputTouch::HoldTime(), 0.15f);
    engine::Screen::Reset();
}

// No Play is needed: the conversion is static and works while the handler's entity is off.
TEST_F(InputHandlerTest, TouchPointsLandOnTheWorldPlaneUnderTheFinger) {
    ExpectNear(InputHandler::GetTouchPosition({800, 450, 0}), {0, 0});
    ExpectNear(InputHandler::GetTouchPosition({800 + PixelsPerUnit * 3, 450 - PixelsPerUnit, 0}),
               {3, -1});
}

}  // namespace
