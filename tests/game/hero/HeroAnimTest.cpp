// The hero's animation set as the game's states use it: every state the hero's code plays exists,
// the ones the game waits on end and hold their last pose, a throw lets go of its kunai before its
// animation ends, and every frame is drawn on one canvas so poses line up on the body's centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The hero's physics box is 3 units tall and centred on the body: the drawing must be as tall,
// with its pivot in the middle, so the feet meet the bottom of the box.
constexpr float HeroHeight = 3.0f;

struct Releases : Component {
    int count = 0;
    float at = -1;
    Animator* animator = nullptr;
    void FrameAction(const std::string& arg) override {
        if (arg != "Release") return;
        ++count;
        at = animator->NormalizedTime();
    }
};

class HeroAnimTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        if (HasFatalFailure()) return;
        controller = scene.LoadResource<AnimationController>("hero");
        ASSERT_NE(controller, nullptr);
    }

    const AnimationController::State* Find(const char* name) const {
        const int index = controller->FindState(name);
        return index < 0 ? nullptr : &controller->StateAt(index);
    }

    const AnimationController* controller = nullptr;
};

TEST_F(HeroAnimTest, EveryStateTheHeroPlaysIsThereAndLoopsOnlyWhereTheGameDoesNotWait) {
    struct Case {
        const char* name;
        bool loop;
        float minLength, maxLength;
    };
    // Getting hit, winning, dying, the dive's recovery and the throws end in code that waits
    // for "done": those must not loop, so they reach the end and hold their last pose.
    const Case cases[] = {
        {"Wait", true, 0.8f, 1.6f},    {"Run", true, 0.3f, 0.7f},
        {"Dash", false, 0.3f, 0.7f},   {"DashAttack", false, 0.2f, 0.4f},
        {"Fall", true, 0.2f, 0.6f},    {"GotHit", false, 0.3f, 0.5f},
        {"Win", false, 0.9f, 1.5f},    {"Dead", false, 0.6f, 1.2f},
        {"Throw", false, 0.15f, 0.5f}, {"ThrowAir", false, 0.15f, 0.5f},
        {"Tornado", true, 0.1f, 0.5f}, {"DiveFinish", false, 0.3f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationController::State* state = Find(c.name);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->Loop, c.loop);
        EXPECT_GE(state->Length, c.minLength);
        EXPECT_LE(state->Length, c.maxLength);
    }
    EXPECT_EQ(controller->StateAt(controller->DefaultState()).Name, "Wait");
}

TEST_F(HeroAnimTest, EveryFrameIsAHeroDrawingOnTheSameCanvasCentredOnTheBody) {
    const Sprite* first = nullptr;
    for (int s = 0; s < static_cast<int>(controller->StateCount()); ++s) {
        const AnimationController::State& state = controller->StateAt(s);
        ASSERT_EQ(state.Sprites.size(), state.Frames.size());
        for (std::size_t f = 0; f < state.Frames.size(); ++f) {
            SCOPED_TRACE(state.Frames[f]);
            // Every drawing is loaded, as in the game: a pose borrowed from another folder
            // would be found, so the name says whose it is.
            EXPECT_EQ(state.Frames[f].rfind("hero/", 0), 0u);
            const Sprite* sprite = state.Sprites[f];
            ASSERT_NE(sprite, nullptr);
            if (!first) first = sprite;
            EXPECT_FLOAT_EQ(sprite->Size().x, first->Size().x);
            EXPECT_FLOAT_EQ(sprite->Size().y, HeroHeight);
            EXPECT_FLOAT_EQ(sprite->Pivot().x, 0.5f);
            EXPECT_FLOAT_EQ(sprite->Pivot().y, 0.5f);
        }
    }
    ASSERT_NE(first, nullptr);
}

TEST_F(HeroAnimTest, AThrowLetsGoOfTheKunaiOnceAndBeforeItsAnimationEnds) {
    // The throw waits for the release before it may hand back control: a release at or after
    // the end, or none at all, would leave the hero stuck mid-throw.
    for (const char* name : {"Throw", "ThrowAir"}) {
        SCOPED_TRACE(name);
        Entity* e = scene.CreateEntity(name, nullptr, false);
        e->AddComponent<SpriteRenderer>();
        auto* animator = e->AddComponent<Animator>();
        animator->Controller = controller;
        auto* releases = e->AddComponent<Releases>();
        releases->animator = animator;
        e->SetActive(true);
        animator->Play(name);
        for (int frame = 0; frame < 120 && animator->NormalizedTime() < 1; ++frame)
            scene.Frame(1.0 / 60);
        EXPECT_GE(animator->NormalizedTime(), 1.0f);
        EXPECT_EQ(releases->count, 1);
        EXPECT_GT(releases->at, 0.0f);
        EXPECT_LT(releases->at, 1.0f);
    }
}

}  // namespace
