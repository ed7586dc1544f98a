// Authored step trees: successors start side by side when a step ends, the tree starts again
// from its root once its slowest branch has ended, a stopped branch keeps its tree from
// restarting, and switching the starter on again starts every tree afresh.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/MacroArg.h"
#include "game/anim/Sequence.h"
#include "game/authoring/ZindleFade.h"
#include "game/authoring/ZindleMove.h"
#include "game/authoring/ZindleStart.h"
#include "game/authoring/ZindleWait.h"

namespace {

using namespace Zindles::Assets;

/// A root step that counts its starts, then waits its length.
struct CountingStep : ZindleAction {
    int Starts = 0;
    std::shared_ptr<Zindles::Macro> BuildMacro() override {
        return std::make_shared<Zindles::Sequence>(
            Zindles::MacroArg::Unwrap({[this] { ++Starts; }, Duration}));
    }
};

class ZindleTest : public ::testing::Test {
protected:
    // The tree of the authoring notes: a 1 s root whose Next holds a 2 s move and a 0.5 s wait,
    // each step on an entity of its own under the starter's.
    ZindleTest() {
        engine::Time::SetScale(1);
        starter = scene.CreateEntity("decoration", nullptr, false);
        engine::Entity* rootEntity = scene.CreateEntity("root", starter, true);
        moving = scene.CreateEntity("moving", starter, true);
        engine::Entity* resting = scene.CreateEntity("resting", starter, true);
        root = rootEntity->AddComponent<CountingStep>();
        root->Duration = 1;
        move = moving->AddComponent<ZindleMove>();
        move->Target = {4, 0, 0};
        move->Duration = 2;
        auto* rest = resting->AddComponent<ZindleWait>();
        rest->Duration = 0.5f;
        root->Next = {move, rest};
        start = starter->AddComponent<ZindleStart>();
        start->Actions = {root};
        starter->SetActive(true);
    }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) scene.Frame(1.0 / 60);
    }

    engine::Scene scene;
    engine::Entity* starter = nullptr;
    engine::Entity* moving = nullptr;
    CountingStep* root = nullptr;
    ZindleMove* move = nullptr;
    ZindleStart* start = nullptr;
};

TEST_F(ZindleTest, TheTreeStartsAgainFromItsRootWhenItsSlowestBranchHasEnded) {
    Seconds(0.1f);
    EXPECT_EQ(root->Starts, 1) << "started before the first frame";
    Seconds(1.5f);  // 1.6 s: the move is 0.6 s into its 2 s
    EXPECT_NEAR(moving->LocalPosition().x, 1.2f, 0.1f);
    Seconds(1.3f);  // 2.9 s
    EXPECT_EQ(root->Starts, 1);
    Seconds(0.3f);  // 3.2 s
    EXPECT_EQ(root->Starts, 2) << "again once the 2 s move ended, 3 s after the first start";
    EXPECT_NEAR(moving->LocalPosition().x, 4, 1e-4f);
    Seconds(3);
    EXPECT_EQ(root->Starts, 3);
}

TEST_F(ZindleTest, AStoppedBranchKeepsItsTreeFromStartingAgain) {
    Seconds(1.5f);
    moving->SetActive(false);
    Seconds(6);
    EXPECT_EQ(root->Starts, 1);
}

TEST_F(ZindleTest, SwitchedOnAgainTheStarterStartsItsTreesAfreshThoughAPassIsUnderWay) {
    Seconds(0.5f);
    starter->SetActive(false);
    Seconds(0.5f);
    EXPECT_EQ(root->Starts, 1);
    starter->SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(root->Starts, 2);
    // The interrupted pass had its steps stopped with the starter's entity: only the new pass
    // runs on, and it loops as before.
    Seconds(3.2f);
    EXPECT_EQ(root->Starts, 3);
}

TEST_F(ZindleTest, AFadeStepFadesItsOwnSprite) {
    engine::Entity* e = scene.CreateEntity("glow", nullptr, false);
    auto* sprite = e->AddComponent<engine::SpriteRenderer>();
    auto* fade = e->AddComponent<ZindleFade>();
    fade->Target = 0;
    fade->Duration = 1;
    auto* s = e->AddComponent<ZindleStart>();
    s->Actions = {fade};
    e->SetActive(true);
    Seconds(0.5f);
    EXPECT_NEAR(sprite->Color.a, 0.5f, 0.05f);
}

}  // namespace
