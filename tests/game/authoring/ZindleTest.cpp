// Authored step trees: successors start side by side when a step ends, the tree starts again
// from its root once its slowest branch has ended, a stopped branch keeps its tree from
// restarting, and switching the starter on again starts every tree afresh.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/MacroArg.h"
#include "game/anim/Sequence.h"
#include "game/authoring/ZindleFade.h"
#include "game/authoring/ZindleMove.h"
#include "game/authoring/ZindleScale.h"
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


/// A wait and a move the starter cannot play: the trees they are in run on their steps'
/// routines.
struct RoutineWait : ZindleWait {
    bool PlayedByStarter() const override { return false; }
};
struct RoutineMove : ZindleMove {
    bool PlayedByStarter() const override { return false; }
};

/// A pickup's idle loop (a bob up and down; a swell, a shrink and a rest), built twice: once of
/// plain steps, which its starter plays, and once with a rest the starter cannot play.
class PlayedZindleTest : public ::testing::Test {
protected:
    struct Loop {
        engine::Entity* Root = nullptr;
        engine::Entity* Art = nullptr;
        ZindleStart* Start = nullptr;
        ZindleMove* Down = nullptr;
    };

    template <class Rest, class Down>
    Loop Build(const char* name) {
        Loop l;
        l.Root = scene.CreateEntity(name, nullptr, false);
        l.Art = scene.CreateEntity("art", l.Root, true);
        auto* up = l.Art->AddComponent<ZindleMove>();
        up->Target = {0, 0.3f, 0};
        up->Duration = 0.8f;
        l.Down = l.Art->AddComponent<Down>();
        l.Down->Duration = 0.8f;
        up->Next = {l.Down};
        auto* swell = l.Art->AddComponent<ZindleScale>();
        swell->Target = {1.2f, 1.2f, 1};
        swell->Duration = 0.25f;
        auto* shrink = l.Art->AddComponent<ZindleScale>();
        shrink->Target = {1, 1, 1};
        shrink->Duration = 0.25f;
        auto* rest = l.Art->AddComponent<Rest>();
        rest->Duration = 1.1f;
        swell->Next = {shrink};
        shrink->Next = {rest};
        l.Start = l.Root->AddComponent<ZindleStart>();
        l.Start->Actions = {up, swell};
        l.Root->SetActive(true);
        return l;
    }

    PlayedZindleTest() { engine::Time::SetScale(1); }

    engine::Scene scene;
};

TEST_F(PlayedZindleTest, APlayedLoopShowsWhatItsStepsRoutinesShowFrameByFrame) {
    const Loop played = Build<ZindleWait, ZindleMove>("played");
    const Loop routines = Build<RoutineWait, RoutineMove>("routines");
    EXPECT_TRUE(played.Start->Plays(0) && played.Start->Plays(1));
    EXPECT_FALSE(routines.Start->Plays(0) || routines.Start->Plays(1));
    float highest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        scene.Frame(frame % 7 == 3 ? 1.0 / 30 : 1.0 / 60);  // now and then a slow frame
        if (frame == 300) engine::Time::SetScale(0.5f);    // and a while in slow time
        if (frame == 420) engine::Time::SetScale(1);
        ASSERT_NEAR(played.Art->LocalScale().x, routines.Art->LocalScale().x, 1e-5f)
            << "frame " << frame;
        ASSERT_NEAR(played.Art->LocalPosition().y, routines.Art->LocalPosition().y, 1e-5f)
            << "frame " << frame;
        highest = std::max(highest, played.Art->LocalPosition().y);
    }
    EXPECT_NEAR(highest, 0.3f, 1e-4f) << "it did bob";
}

TEST_F(PlayedZindleTest, ASwitchedOffStepKeepsItsPlayedTreeFromStartingAgainUntilTheStarterIsBack) {
    const Loop l = Build<ZindleWait, ZindleMove>("played");
    for (int i = 0; i < 60; ++i) scene.Frame(1.0 / 60);  // 1 s: the bob is on its way down
    l.Down->SetEnabled(false);
    const float at = l.Art->LocalPosition().y;
    for (int i = 0; i < 180; ++i) scene.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(l.Art->LocalPosition().y, at) << "the bob stopped and did not start again";
    l.Down->SetEnabled(true);
    l.Root->SetActive(false);
    l.Root->SetActive(true);
    for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60);
    EXPECT_GT(l.Art->LocalPosition().y, at) << "switched on again, the starter bobs afresh";
}

TEST_F(PlayedZindleTest, ALoopOutOfTheCamerasViewWaitsWhereItIsAndGoesOnInView) {
    engine::Entity* eye = scene.CreateEntity("camera", nullptr, false);
    eye->AddComponent<engine::Camera>()->IsMain = true;
    eye->SetActive(true);
    const Loop seen = Build<ZindleWait, ZindleMove>("seen");
    const Loop away = Build<ZindleWait, ZindleMove>("away");
    away.Root->SetPosition({1000, 0, 0});
    for (int i = 0; i < 20; ++i) scene.Frame(1.0 / 60);
    const float awayAt = away.Art->LocalPosition().y;
    EXPECT_GT(seen.Art->LocalPosition().y, 0.05f);
    for (int i = 0; i < 100; ++i) scene.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(away.Art->LocalPosition().y, awayAt) << "no one sees it: it stands still";
    // In view it goes on from where it stood, as the other did from the same point.
    away.Root->SetPosition({0, 0, 0});
    const Loop fresh = Build<ZindleWait, ZindleMove>("fresh");
    for (int i = 0; i < 20; ++i) scene.Frame(1.0 / 60);  // both 20 frames into a pass
    for (int i = 0; i < 60; ++i) {
        scene.Frame(1.0 / 60);
        ASSERT_NEAR(away.Art->LocalPosition().y, fresh.Art->LocalPosition().y, 0.02f) << i;
    }
}

}  // namespace
