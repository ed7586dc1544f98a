// Pins the frame order and the lifecycle calls that every later system relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string n) : id(std::move(n)) {}
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void Update() override { journal.push_back(id + ".Update"); }
    void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

struct PhaseRecorder : System {
    void PollInput(Scene&) override { journal.push_back("input"); }
    void DispatchUi(Scene&) override { journal.push_back("ui"); }
    void StepPhysics(Scene&) override { journal.push_back("physics"); }
    void Render(Scene&) override { journal.push_back("render"); }
    void EndFrame(Scene&) override { journal.push_back("endframe"); }
};

struct RoutineUser : Component {
    void Start() override {
        StartRoutine(Body());
        Schedule([] { journal.push_back("scheduled"); }, 0);
    }
    Routine Body() {
        journal.push_back("routine.first");
        co_await NextFrame{};
        journal.push_back("routine.nextframe");
        co_await EndOfFrame{};
        journal.push_back("routine.endofframe");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
};

TEST_F(LifecycleTest, FrameRunsPhasesInDocumentedOrder) {
    scene.AddSystem<PhaseRecorder>();
    Entity* e = scene.CreateEntity("e", nullptr, false);
    e->AddComponent<Recorder>("a");
    e->AddComponent<RoutineUser>();
    EXPECT_TRUE(journal.empty()) << "an inactive entity's components must not wake";
    e->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();

    scene.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "ui", "physics", "a.Start",
                                                 "routine.first", "a.Update", "scheduled",
                                                 "a.LateUpdate", "render", "endframe"}));
    journal.clear();
    scene.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "ui", "physics", "a.Update",
                                                 "routine.nextframe", "a.LateUpdate",
                                                 "render", "routine.endofframe", "endframe"}));
}

TEST_F(LifecycleTest, HierarchyActivationAndDeferredDestruction) {
    Entity* parent = scene.CreateEntity("parent");
    Entity* child = scene.CreateEntity("child", parent);
    child->AddComponent<Recorder>("c");
    journal.clear();

    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "c.OnEnable");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.Awake"), 0) << "Awake runs once";

    Handle<Entity> handle(child);
    scene.Frame(1.0 / 60);
    journal.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable",
                                                 "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartOrUpdate) {
    Entity* e = scene.CreateEntity("e", nullptr, false);
    auto* r = e->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    e->SetActive(true);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
    r->SetEnabled(true);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentActivatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Entity* target = nullptr;
        void Update() override {
            if (!target->ActiveSelf()) target->SetActive(true);
        }
    };
    Entity* late = scene.CreateEntity("late", nullptr, false);
    late->AddComponent<Recorder>("late");
    Entity* s = scene.CreateEntity("spawner");
    s->AddComponent<Spawner>()->target = late;
    scene.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}))
        << "not started yet: no LateUpdate either";
}

TEST_F(LifecycleTest, HeadlessClockIsExact) {
    for (int i = 0; i < 120; ++i) scene.Frame(1.0 / 60);
    EXPECT_EQ(Time::Frame(), 120);
    EXPECT_NEAR(Time::Now(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::RealTime(), 2.0f, 1e-5f);
    Time::SetScale(0.5f);
    scene.Frame(1.0 / 60);
    EXPECT_NEAR(Time::Delta(), 1.0f / 120, 1e-7f);
    EXPECT_NEAR(Time::UnscaledDelta(), 1.0f / 60, 1e-7f);
    scene.Frame(5.0);
    EXPECT_NEAR(Time::UnscaledDelta(), 1.0f / 3, 1e-6f) << "a long stall is capped";
}

}  // namespace

namespace {

bool childAliveAtParentDestroy = false;

struct KeepsChild : engine::Component {
    engine::Handle<engine::Component> child;
    void OnDestroy() override { childAliveAtParentDestroy = static_cast<bool>(child); }
};

TEST(TeardownTest, EveryDestroyHookRunsBeforeAnythingIsFreed) {
    for (bool wholeScene : {false, true}) {
        childAliveAtParentDestroy = false;
        {
            engine::Scene scene;
            engine::Entity* parent = scene.CreateEntity("parent");
            engine::Entity* child = scene.CreateEntity("child", parent);
            parent->AddComponent<KeepsChild>()->child = child->AddComponent<Recorder>("child");
            if (!wholeScene) {
                scene.Destroy(parent);
                scene.Frame(1.0 / 60);
            }
        }
        EXPECT_TRUE(childAliveAtParentDestroy)
            << (wholeScene ? "scene teardown" : "destroying the parent");
    }
}

}  // namespace
