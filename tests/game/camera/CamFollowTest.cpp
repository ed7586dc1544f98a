/*
 * Moves a hero about in a small scene and checks where a following camera ends up and which mode
 * it is in. A test reports a hero state through one of the follower's reactions, runs frames with
 * Step, then reads the camera's x and State(). OnScreenCounter::Counter is shared by the whole
 * program and decides what falling and running lead to, so a test sets it before reporting such a
 * state, and it has to be 0 again for the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/camera/CamFollow.h"
#include "game/camera/CamShake.h"
#include "game/ui/OnScreenCounter.h"

namespace {

constexpr double Frame = 1.0 / 60;
constexpr int Lead = 10;

// Adding a half before the cast rounds to the nearest frame, so 0.5 s gives 30 and a product just
// under a whole number loses no frame. Holds for lengths of zero or more.
int FramesFor(float seconds) {
    return static_cast<int>(seconds * 60 + 0.5f);
}

// A camera following a stand-in for the hero: the hero's states are reported through the
// follower's reactions, as the hero's state events would.
class CamFollowTest : public ::testing::Test {
protected:
    // The camera is created switched off so that its offset and target are in place when it wakes.
    // It starts at x 10 with the hero at 0, already the locked-on distance, so a test begins with
    // no gap to close.
    CamFollowTest() {
        hero = scene.CreateEntity("hero");
        engine::Entity* cam = scene.CreateEntity("camera", nullptr, false);
        cam->SetPosition({Lead, 0, -10});
        cam->AddComponent<engine::Camera>()->IsMain = true;
        follow = cam->AddComponent<CamFollow>();
        follow->Offset = Lead;
        follow->SetTarget(hero);
        cam->SetActive(true);
        camera = cam;
        Step(1);
    }
    // The counter outlives the scene, and a failed ASSERT leaves a test before its own reset line,
    // so the reset is needed here too.
    ~CamFollowTest() override { OnScreenCounter::Counter = 0; }

    float CamX() const { return camera->Position().x; }
    float HeroX() const { return hero->Position().x; }
    void PlaceHero(float x) { hero->SetPosition({x, 0, 0}); }

    /// Frames with the hero running at `speed`; records the camera's x after each.
    void Step(int frames, float speed = 0) {
        for (int i = 0; i < frames; ++i) {
            // The hero moves first, so the camera's update in the same frame can see the new
            // place; the exact checks against HeroX() + Lead depend on that order. Speed 20 is a
            // third of a unit a frame.
            PlaceHero(HeroX() + speed * static_cast<float>(Frame));
            scene.Frame(Frame);
            track.push_back(CamX());
        }
    }
    // Compares neighbouring frames, so a camera that stands still passes and one step left at any
    // point since the constructor's first frame fails.
    bool NeverWentLeft() const {
        for (std::size_t i = 1; i < track.size(); ++i)
            if (track[i] < track[i - 1]) return false;
        return true;
    }

    engine::Scene scene;
    engine::Entity* hero = nullptr;
    engine::Entity* camera = nullptr;
    CamFollow* follow = nullptr;
    std::vector<float> track;
};

TEST_F(CamFollowTest, LocksOnTheHeroAheadByTheOffsetAndKeepsItsHeight) {
    camera->SetPosition({Lead, 3, -10});
    Step(30, 20);
    EXPECT_FLOAT_EQ(CamX(), HeroX() + Lead);
    EXPECT_FLOAT_EQ(camera->Position().y, 3);
    EXPECT_FLOAT_EQ(camera->Position().z, -10);
}

TEST_F(CamFollowTest, DuringPlayTheCameraNeverScrollsBack) {
    Step(60, 20);
    // knocked back, then every mode of following while the hero stays behind
    Step(30, -30);
    follow->OnRunning();
    Step(60, -5);
    OnScreenCounter::Counter = 1;
    follow->OnFalling();
    Step(60, 10);
    follow->OnRunning();
    Step(90, 40);
    follow->OnDashing();
    Step(20, -40);
    OnScreenCounter::Counter = 0;
    follow->OnFalling();
    Step(400, 20);
    EXPECT_TRUE(NeverWentLeft());
    EXPECT_FLOAT_EQ(CamX(), HeroX() + Lead) << "the glides end locked on";
}

TEST_F(CamFollowTest, AfterTheDashToTheMenuItGoesBackAndRunningEndsThat) {
    Step(120, 20);
    follow->OnAutoDashingToMenu();
    EXPECT_EQ(follow->State(), CamState::Stop);
    PlaceHero(0);  // home at the menu platform
    Step(10);
    EXPECT_GT(CamX(), 40) << "held while the hero dashes home";
    follow->OnWaiting();
    Step(FramesFor(CamFollow::TweenTime) + 1);
    EXPECT_FLOAT_EQ(CamX(), Lead);

    follow->OnRunning();
    EXPECT_FALSE(follow->Backtracking());
    const float before = CamX();
    // The aim point is now -10, left of the camera at 10. With backtracking over, the glide may
    // not carry the camera there.
    PlaceHero(-20);
    Step(FramesFor(CamFollow::TweenTime) + 1);
    EXPECT_FLOAT_EQ(CamX(), before);
}

TEST_F(CamFollowTest, ADashFreezesTheCameraUntilTheHeroFallsOrLands) {
    follow->OnDashing();
    Step(30, 60);
    EXPECT_FLOAT_EQ(CamX(), Lead);
    follow->OnFalling();
    Step(2);
    EXPECT_GT(CamX(), Lead);
}

TEST_F(CamFollowTest, LandingGlidesInGentlyAndLocksOnAfterFiveSeconds) {
    follow->OnDashing();
    PlaceHero(30);
    Step(5);
    follow->OnRunning();
    ASSERT_EQ(follow->State(), CamState::Tween);
    Step(1, 20);
    // Hero at 30 and camera at 10 make a gap of 30, and the hero's step adds a third. More than 29
    // left means the camera moved less than 1.34 units.
    const float firstGap = HeroX() + Lead - CamX();
    EXPECT_GT(firstGap, 29) << "the first frame of a glide barely moves";
    // One frame of the glide has run already, so 298 more make 299 of 300: it must still be on
    // here and over one frame later.
    Step(FramesFor(CamFollow::TweenTime) - 2, 20);
    EXPECT_EQ(follow->State(), CamState::Tween);
    Step(1, 20);
    EXPECT_EQ(follow->State(), CamState::Follow);
    EXPECT_FLOAT_EQ(CamX(), HeroX() + Lead);
    Step(10, 20);
    EXPECT_FLOAT_EQ(CamX(), HeroX() + Lead);
}

// Landing with enemies in view lets the hero run ahead; the camera catches up when the screen
// clears or after two seconds, whichever comes first.
TEST_F(CamFollowTest, WithEnemiesInViewTheCameraLagsThenGlides) {
    struct Case {
        float clearsAt;  // seconds after landing; negative: enemies stay in view
        float glideAt;
    };
    for (const Case c : {Case{0.5f, 0.5f}, Case{1.5f, 1.5f}, Case{-1, CamFollow::FollowTimeout}}) {
        SCOPED_TRACE(c.clearsAt);
        OnScreenCounter::Counter = 2;
        follow->OnRunning();
        ASSERT_EQ(follow->State(), CamState::FollowWithOffset);
        int frames = 0;
        while (follow->State() == CamState::FollowWithOffset && frames < 600) {
            // Cleared before the frame runs, so clearing at 0.5 s should bring the glide after
            // about 30 frames. In the third case the count stays at 2 and the timeout alone brings
            // it, after about 120.
            if (c.clearsAt >= 0 && frames == FramesFor(c.clearsAt)) OnScreenCounter::Counter = 0;
            Step(1, 20);
            ++frames;
            EXPECT_LT(CamX(), HeroX() + Lead) << "lagging behind";
        }
        EXPECT_NEAR(frames, FramesFor(c.glideAt), 1);
        EXPECT_EQ(follow->State(), CamState::Tween);
        Step(FramesFor(CamFollow::TweenTime) + 1, 20);
        EXPECT_EQ(follow->State(), CamState::Follow);
        EXPECT_FLOAT_EQ(CamX(), HeroX() + Lead);
        OnScreenCounter::Counter = 0;
    }
}

TEST_F(CamFollowTest, EachHeroStateSetsItsMode) {
    struct Case {
        void (*reaction)(CamFollow&);
        int enemies;
        CamState mode;
        bool backtracking;
    };
    const Case cases[] = {
        {[](CamFollow& f) { f.OnDashing(); }, 0, CamState::Stop, false},
        {[](CamFollow& f) { f.OnFalling(); }, 0, CamState::FollowWithOffset, false},
        {[](CamFollow& f) { f.OnFalling(); }, 1, CamState::Stop, false},
        {[](CamFollow& f) { f.OnRunning(); }, 0, CamState::Tween, false},
        {[](CamFollow& f) { f.OnRunning(); }, 3, CamState::FollowWithOffset, false},
        {[](CamFollow& f) { f.OnAutoDashing(); }, 0, CamState::Tween, false},
        {[](CamFollow& f) { f.OnAutoRunning(); }, 0, CamState::Tween, false},
        {[](CamFollow& f) { f.OnDying(); }, 0, CamState::Stop, false},
        {[](CamFollow& f) { f.OnWaiting(); }, 0, CamState::Tween, false},
        {[](CamFollow& f) { f.OnAutoDashingToMenu(); }, 0, CamState::Stop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        follow->OnRunning();  // a known start: following, not backtracking
        OnScreenCounter::Counter = c.enemies;
        // No frame runs in this loop, so a reaction has to set its mode at once, not at the next
        // update.
        c.reaction(*follow);
        EXPECT_EQ(follow->State(), c.mode);
        EXPECT_EQ(follow->Backtracking(), c.backtracking);
        OnScreenCounter::Counter = 0;
        follow->OnDying();
    }
}

// Only the autopilot's dash restarts a glide under way; the others let it run its course.
TEST_F(CamFollowTest, AGlideUnderWayIsRestartedOnlyByTheAutopilotsDash) {
    struct Case {
        void (*reaction)(CamFollow&);
        float endsAt;  // seconds after the first glide began
    };
    const Case cases[] = {{[](CamFollow& f) { f.OnAutoRunning(); }, 5},
                          {[](CamFollow& f) { f.OnWaiting(); }, 5},
                          {[](CamFollow& f) { f.OnRunning(); }, 5},
                          {[](CamFollow& f) { f.OnAutoDashing(); }, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // Dying stops whatever glide the previous case left, so that waiting begins a new one from
        // its start.
        follow->OnDying();
        follow->OnWaiting();
        Step(FramesFor(3));
        c.reaction(*follow);
        // Counting goes on from the 3 s already spent: a glide left alone ends near frame 300, one
        // restarted here near 180 + 300 = 480. The hero stands still, so the length comes from
        // time, not distance.
        int frames = FramesFor(3);
        while (follow->State() == CamState::Tween && frames < 1000) {
            Step(1);
            ++frames;
        }
        EXPECT_NEAR(frames, FramesFor(c.endsAt), 1);
    }
}

// The shake jolts the camera while it follows: the jolts must not push the aim point along,
// or every hit would leave the camera lurched ahead of the hero.
TEST_F(CamFollowTest, ShakingWhileFollowingLeavesTheCameraWhereItWouldBe) {
    struct Case {
        const char* what;
        void (*reaction)(CamFollow&);
        float speed;
    };
    const Case cases[] = {{"locked on, hero standing", nullptr, 0},
                          {"locked on, hero running", nullptr, 20},
                          {"gliding", [](CamFollow& f) { f.OnWaiting(); }, 5}};
    engine::Random::Seed(3);
    auto* shake = camera->AddComponent<CamShake>();
    Step(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reaction) c.reaction(*follow);
        Step(FramesFor(CamFollow::TweenTime) + 2, c.speed);
        ASSERT_EQ(follow->State(), CamState::Follow);
        // Hits come 40 frames apart, longer than the 36 frames of a hero-hit shake, so each shake
        // is over before the next. Five in a row let a small push per hit add up.
        for (int hit = 0; hit < 5; ++hit) {
            shake->OnHeroHit();
            Step(40, c.speed);
        }
        EXPECT_NEAR(CamX(), HeroX() + Lead, 1e-3f);
        EXPECT_NEAR(camera->Position().y, 0, 1e-3f);
        if (c.reaction) c.reaction(*follow);
        // The gliding case is hit 40 frames into a new glide and then given time to finish it; the
        // other two take one more hit while locked on.
        Step(40, c.speed);
        shake->OnHeroHit();
        Step(FramesFor(CamFollow::TweenTime) + 2, c.speed);
        EXPECT_NEAR(CamX(), HeroX() + Lead, 1e-3f);
    }
}

}  // namespace
