/*
 * Runs a two-state controller on a bare entity and checks how AnimatorHelper reports its progress.
 * The fixture parses the controller and hands it to the animator while the entity is inactive,
 * then activates the entity. Each test replays a state and steps the scene in sixtieths of a
 * second, so the expected progress is the elapsed time divided by the state's length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "game/util/AnimatorHelper.h"

using Zindles::AnimatorHelper;

namespace {

class AnimatorHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        controller = engine::AnimationController::Parse(
            R"({"states": {"idle": {"length": 1, "loop": true},
                           "slash": {"length": 0.5}},
                "default": "idle"})",
            "hero", problem);
        ASSERT_TRUE(controller) << problem;
        animator->Controller = controller.get();
        entity->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }

    // Declared before the scene and so destroyed after it, because the animator is given only a
    // raw pointer to this controller.
    std::unique_ptr<engine::AnimationController> controller;
    engine::Scene scene;
    engine::Entity* entity = scene.CreateEntity("hero", nullptr, false);
    engine::Animator* animator = entity->AddComponent<engine::Animator>();
};

TEST_F(AnimatorHelperTest, AStateThatHoldsItsLastFrameIsDoneFromItsFirstPass) {
    AnimatorHelper::Replay(*animator, "slash");
    EXPECT_EQ(animator->CurrentState(), "slash") << "current within the same frame";
    EXPECT_EQ(AnimatorHelper::PercentageDone(*animator), 0);
    // The state lasts 0.5 s, which is 30 frames: after 29 it still plays, and the 30th completes
    // it.
    Frames(29);
    EXPECT_TRUE(AnimatorHelper::IsPlaying(*animator));
    Frames(1);
    EXPECT_TRUE(AnimatorHelper::IsDone(*animator));
    Frames(30);
    EXPECT_TRUE(AnimatorHelper::IsDone(*animator)) << "holding its last frame";
    AnimatorHelper::Replay(*animator, "slash");
    EXPECT_TRUE(AnimatorHelper::IsPlaying(*animator)) << "replaying starts it over";
}

TEST_F(AnimatorHelperTest, ALoopingStateRunsOnBeyondOne) {
    AnimatorHelper::Replay(*animator, "idle");
    // 90 frames are 1.5 s, one and a half passes of the one-second loop, so progress is neither
    // wrapped nor capped at 1.
    Frames(90);
    EXPECT_NEAR(AnimatorHelper::PercentageDone(*animator), 1.5f, 1e-3f);
    EXPECT_TRUE(AnimatorHelper::IsDone(*animator));
}

}  // namespace
