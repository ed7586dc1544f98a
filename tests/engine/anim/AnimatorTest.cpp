// The animation controller as the game's states use it: replay from the start within the same
// frame, normalised time for "is it done", events that fire exactly once per crossing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 60 frames a second: "Swing" is 6 frames long, "Glow" 12 frames per pass.
constexpr const char* Controller = R"({
  "default": "Glow",
  "states": {
    "Glow":  { "frames": ["f/a", "f/b", "f/c", "f/d"], "length": 0.2, "loop": true,
               "events": [ {"t": 0.0, "action": "pulse"}, {"t": 0.5, "audio": "hum"} ] },
    "Swing": { "frames": ["f/a", "f/b"], "length": 0.1,
               "events": [ {"t": 0.4, "action": "Hit"}, {"t": 1.0, "action": "End"} ] },
    "Hurt":  { "frames": ["f/d"], "length": 0.5 }
  },
  "triggers": { "Hit": "Hurt" }
})";

// Keeps actions and sounds in one list, so tests can check their order against each other; the
// "audio:" prefix tells the two kinds apart.
struct Listener : Component {
    std::vector<std::string> heard;
    Animator* replayOn = nullptr;  // replays "Swing" when it hears "Hit"
    void FrameAction(const std::string& arg) override {
        heard.push_back(arg);
        // Switches to "Hurt" from inside the callback, while the animator is still working through
        // the events of the state that fired it.
        if (replayOn && arg == "Hit") replayOn->Play("Hurt");
    }
    void FrameAudio(const std::string& audio) override { heard.push_back("audio:" + audio); }
};

// One actor with an animator, a renderer and a listener, driven by hand at 60 steps a second. At
// that rate each "Glow" picture lasts 3 frames, as does each "Swing" picture, so expected sprites
// can be worked out from frame counts.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sprites go into the scene first, since ResolveSprites looks the controller's frame
        // names up there. Their order gives the indices used below: 0 is "f/a", 3 is "f/d".
        for (const char* path : {"f/a", "f/b", "f/c", "f/d"})
            sprites.push_back(SpriteLibrary::Add(scene, Sprite::Plain(path, {1, 1})));
        std::string problem;
        controller = AnimationController::Parse(Controller, "test", problem);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // controller without checking it again.
        ASSERT_NE(controller, nullptr) << problem;
        ASSERT_TRUE(controller->ResolveSprites(scene, problem)) << problem;
        // Created inactive, so that the controller is assigned and the listener attached before
        // SetActive starts the default state.
        Entity* e = scene.CreateEntity("actor", nullptr, false);
        renderer = e->AddComponent<SpriteRenderer>();
        animator = e->AddComponent<Animator>();
        // The animator gets a plain pointer; the fixture keeps ownership of the controller.
        animator->Controller = controller.get();
        listener = e->AddComponent<Listener>();
        e->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    const Sprite* Shown() const { return renderer->Sprite; }

    Scene scene;
    std::vector<const Sprite*> sprites;
    std::unique_ptr<AnimationController> controller;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateShowingItsFirstFrame) {
    // No frame has run yet: activation alone must select the state and show its picture.
    EXPECT_EQ(animator->CurrentState(), "Glow");
    EXPECT_EQ(Shown(), sprites[0]);
    EXPECT_EQ(animator->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, PlayRestartsAtZeroAndShowsTheFirstFrameAtOnce) {
    // 5 of 12 frames puts "Glow" on its second picture, so seeing the first one after Play shows
    // that the change was immediate.
    Frames(5);
    ASSERT_GT(animator->NormalizedTime(), 0);
    animator->Play("Swing");
    EXPECT_EQ(animator->CurrentState(), "Swing");
    EXPECT_EQ(animator->NormalizedTime(), 0);
    EXPECT_EQ(Shown(), sprites[0]);
    // 4 of 6 frames is 0.67 of the swing; times two pictures that is 1.33, so index 1.
    Frames(4);  // second half of the swing shows its second frame
    EXPECT_EQ(Shown(), sprites[1]);
    animator->Play("Swing");  // replaying the playing state restarts it
    EXPECT_EQ(animator->NormalizedTime(), 0);
    EXPECT_EQ(Shown(), sprites[0]);
}

TEST_F(AnimatorTest, NormalisedTimeReachesOneAndOnlyLoopsGoBeyond) {
    animator->Play("Swing");
    Frames(3);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5, 1e-4);
    Frames(3);
    EXPECT_NEAR(animator->NormalizedTime(), 1.0, 1e-4);
    Frames(10);
    // Compared exactly, unlike the checks above: a state that doesn't loop is held at 1, however
    // many frames follow.
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);  // done, and stays done
    animator->Play("Glow");
    // 18 frames over 12 per pass is 1.5. The half pass left over, times four pictures, gives index
    // 2.
    Frames(18);
    EXPECT_NEAR(animator->NormalizedTime(), 1.5, 1e-4);
    EXPECT_EQ(Shown(), sprites[2]);  // halfway through the second pass
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingIncludingTheLoopWrap) {
    Frames(1);  // "pulse" at t 0 fires on the first step after the start
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pulse"}));
    Frames(5);  // t 0.5 reached at frame 6
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pulse", "audio:hum"}));
    // 13 frames in all, one past the wrap at 12.
    Frames(7);  // across the wrap: the next pass's "pulse"
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pulse", "audio:hum", "pulse"}));
    // 47 frames in all. "pulse" falls at 0, 12, 24 and 36, "hum" at 6, 18, 30 and 42; the fifth
    // "pulse" would come at 48.
    Frames(12 * 3 - 2);  // three more wraps, short of a fourth
    EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "pulse"), 4);
    EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "audio:hum"), 4);
}

TEST_F(AnimatorTest, AStateThatEndsFiresItsLastEventOnce) {
    animator->Play("Swing");
    // Five times the swing's length. "End" sits at the very end, where the playhead then stays,
    // and must not fire again on each further frame.
    Frames(30);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit", "End"}));
}

TEST_F(AnimatorTest, ALongFrameFiresEveryCrossedEventInOrder) {
    animator->Play("Swing");
    scene.Frame(0.25);  // the whole swing in one step
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit", "End"}));
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateStopsTheOldStatesEvents) {
    listener->replayOn = animator;
    animator->Play("Swing");
    scene.Frame(0.25);
    // The same long step as in the test before, which there fired "End" as well; here the switch
    // made on "Hit" cancels it.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Hit"}));  // no "End" from the old state
    EXPECT_EQ(animator->CurrentState(), "Hurt");
    EXPECT_EQ(Shown(), sprites[3]);
}

TEST_F(AnimatorTest, UnevenStepsShowTheFrameAndFireTheEventsThePlayheadCallsFor) {
    // The animator keeps the frame on show and the next event's moment between updates: over
    // a long run of uneven steps (some within a frame, some across several, some across the
    // wrap) what it shows and fires must match the playhead every time.
    const double steps[] = {0.3 / 60, 1.0 / 60, 2.7 / 60, 0.05 / 60, 4.1 / 60, 1.6 / 60, 0.21};
    // Seven steps add up to about 22 frames, so the loop covers some 186 passes. The last step,
    // 0.21 s, is longer than a whole 0.2 s pass.
    for (int i = 0; i < 700; ++i) {
        scene.Frame(steps[i % 7]);
        const double p = animator->NormalizedTime();
        // The place within the current pass, measured in pictures: at p = 2.6 it is 0.6 * 4 = 2.4,
        // so index 2.
        const double quarter = (p - std::floor(p)) * 4;
        // On a boundary between two pictures, rounding may put the animator and this test on
        // different sides.
        if (std::abs(quarter - std::round(quarter)) < 1e-4) continue;  // too near to call
        ASSERT_EQ(Shown(), sprites[static_cast<std::size_t>(quarter)]) << "step " << i;
        // Events lie at every half pass, so whole values here are the moments when one is due, and
        // the counts are skipped there for the same reason.
        const double half = p * 2;
        // Worked through for p = 2.3: three passes begun give 3 "pulse", and floor(2.8) gives 2
        // "hum". At p = 2.6 the "hum" count is 3.
        if (std::abs(half - std::round(half)) < 1e-4) continue;
        // "pulse" at 0 of every pass begun so far; "hum" at 0.5 of every pass that got there
        ASSERT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "pulse"),
                  static_cast<long>(std::floor(p)) + 1)
            << "step " << i;
        ASSERT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "audio:hum"),
                  static_cast<long>(std::floor(p + 0.5)))
            << "step " << i;
    }
    // And a state played anew starts its frames and events afresh.
    animator->Play("Swing");
    // 2 of 6 frames is 0.33, still the first picture and before "Hit" at 0.4. Two more reach 0.67,
    // past both the picture change and the event.
    Frames(2);
    EXPECT_EQ(Shown(), sprites[0]);
    Frames(2);
    EXPECT_EQ(Shown(), sprites[1]);
    EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "Hit"), 1);
}

TEST_F(AnimatorTest, PausedGameTimeHoldsTheAnimation) {
    animator->Play("Swing");
    // The scale is set through a static call and not on the animator, so it must go back to 1
    // before this test or a later one expects movement.
    Time::SetScale(0);
    Frames(30);
    EXPECT_EQ(animator->NormalizedTime(), 0);
    Time::SetScale(1);
    // At double speed 3 frames count as 6, the full length of the swing.
    animator->Speed = 2;
    Frames(3);
    EXPECT_NEAR(animator->NormalizedTime(), 1.0, 1e-4);
}

TEST_F(AnimatorTest, TriggersMoveToTheirState) {
    Frames(3);
    // The trigger "Hit" is looked up in the controller's trigger table and has nothing to do with
    // the "Hit" event in "Swing". The state changes within the call, without waiting for a frame.
    animator->SetTrigger("Hit");
    EXPECT_EQ(animator->CurrentState(), "Hurt");
    EXPECT_EQ(animator->NormalizedTime(), 0);
    EXPECT_EQ(Shown(), sprites[3]);
}

TEST_F(AnimatorTest, UnknownNamesChangeNothingAndAreLoggedOnce) {
    Frames(3);
    const float before = animator->NormalizedTime();
    ::testing::internal::CaptureStderr();
    // Six calls with two unknown names: the log must hold one line per name, not one per call.
    for (int i = 0; i < 3; ++i) {
        animator->Play("Dance");
        animator->SetTrigger("Jump");
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(animator->CurrentState(), "Glow");
    EXPECT_EQ(animator->NormalizedTime(), before);
    EXPECT_FALSE(animator->HasState("Dance"));
    EXPECT_TRUE(animator->HasState("Swing"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("Dance"), std::string::npos);
    EXPECT_NE(log.find("Jump"), std::string::npos);
}

// Two cases in turn. "Swing" was played before the switch-off, so it is dropped for the default;
// "Hurt" is played while the entity is inactive, so it survives the activation.
TEST_F(AnimatorTest, ReactivationKeepsAStatePlayedByAnOwnerElseRestartsTheDefault) {
    animator->Play("Swing");
    animator->GetEntity().SetActive(false);
    animator->GetEntity().SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Glow");
    animator->GetEntity().SetActive(false);
    animator->Play("Hurt");  // set up while pooled
    animator->GetEntity().SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Hurt");
}

TEST(AnimationControllerTest, MalformedControllersSayWhatIsWrong) {
    struct Case {
        const char* json;
        // A fragment the message must contain, not the full text, so the wording can change as
        // long as it still points at the faulty part.
        const char* reason;
    };
    // Apart from the faulty part the state cases are kept minimal; a state may be an empty object,
    // as the trigger and default cases show.
    const Case cases[] = {
        {"{ \"states\": ", "parse error"},
        {"[]", "not a JSON object"},
        {"{}", "states"},
        {R"({"states": {"A": {"length": 0}}})", "length"},
        {R"({"states": {"A": {"length": "long"}}})", "length"},
        // Too small or too large for a float: it would be 0 or infinite seconds.
        {R"({"states": {"A": {"length": 1e-50}}})", "length"},
        {R"({"states": {"A": {"length": 1e300}}})", "length"},
        {R"({"states": {"A": {"frames": "a"}}})", "frames"},
        {R"({"states": {"A": {"frames": [1]}}})", "frame"},
        {R"({"states": {"A": {"loop": 1}}})", "loop"},
        {R"({"states": {"A": {"events": [{"action": "x"}]}}})", "\"t\""},
        {R"({"states": {"A": {"events": [{"t": 1.5, "action": "x"}]}}})", "0..1"},
        {R"({"states": {"A": {"events": [{"t": 0.5}]}}})", "exactly one"},
        {R"({"states": {"A": {"events": [{"t": 0.5, "action": "x", "audio": "y"}]}}})",
         "exactly one"},
        {R"({"states": {"A": {}}, "triggers": {"Hit": "B"}})", "Hit"},
        {R"({"states": {"A": {}}, "default": "B"})", "default"},
    };
    for (const Case& c : cases) {
        std::string problem;
        // Failure is reported twice, by a null result and by the text in problem; both are checked
        // for each case.
        EXPECT_EQ(AnimationController::Parse(c.json, "x", problem), nullptr) << c.json;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.json << " -> " << problem;
    }
}

TEST(AnimationControllerTest, TheFirstStateListedIsTheDefault) {
    std::string problem;
    // "Zed" comes before "Alpha" on purpose: a parser that sorted its keys by name would choose
    // the wrong default. The empty states also show the defaults: one second long and not looping.
    auto c = AnimationController::Parse(R"({"states": {"Zed": {}, "Alpha": {}}})", "x", problem);
    ASSERT_NE(c, nullptr) << problem;
    EXPECT_EQ(c->StateAt(c->DefaultState()).Name, "Zed");
    EXPECT_EQ(c->StateAt(0).Length, 1.0f);
    EXPECT_FALSE(c->StateAt(0).Loop);
}

class AnimationLibraryTest : public ScratchFolder {};

TEST_F(AnimationLibraryTest, LoadsAFolderAndNamesTheBadFile) {
    const fs::path folder = root;
    fs::create_directories(folder / "enemy");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the folder is loaded.
    std::ofstream(folder / "enemy" / "spore.json")
        << R"({"states": {"Stand": {"frames": ["f/a"]}}})";
    std::ofstream(folder / "broken.json") << R"({"states": {"A": )";
    // Well-formed JSON whose picture isn't in the scene, as only "f/a" is added below. It parses
    // but can't be fully resolved.
    std::ofstream(folder / "lost.json") << R"({"states": {"A": {"frames": ["f/missing"]}}})";
    Scene scene;
    SpriteLibrary::Add(scene, Sprite::Plain("f/a", {1, 1}));
    ::testing::internal::CaptureStderr();
    // One bad file makes the result false but doesn't stop the load: the good controller is still
    // available afterwards.
    EXPECT_FALSE(AnimationLibrary::LoadFolder(scene, folder.string()));
    const std::string log = ::testing::internal::GetCapturedStderr();
    // One line for each of the two bad files.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("broken.json"), std::string::npos) << log;
    EXPECT_NE(log.find("lost.json"), std::string::npos) << log;
    EXPECT_NE(log.find("f/missing"), std::string::npos) << log;
    // A controller's name is its path below the folder, without the extension.
    const auto* spore = scene.LoadResource<AnimationController>("enemy/spore");
    ASSERT_NE(spore, nullptr);
    EXPECT_NE(spore->StateAt(0).Sprites[0], nullptr);
    // A file that can't be parsed leaves nothing behind, while one that only lacks a picture is
    // kept.
    EXPECT_EQ(scene.LoadResource<AnimationController>("broken"), nullptr);
    EXPECT_NE(scene.LoadResource<AnimationController>("lost"), nullptr);  // still animates
}

}  // namespace
