// Pins the frame order and the lifecycle calls that every later system relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Shared by the components, systems and routines below, and global so that hooks may still write
// to it while a scene is being torn down. Comparing its whole content checks the order of calls
// and also that no unexpected call was made.
std::vector<std::string> journal;

// Writes one entry per lifecycle hook, prefixed with its id, so that several recorders can be told
// apart in one journal.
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

// Shows where deferred work falls within a frame. The routine's body runs at once, inside Start,
// up to its first co_await, so routine.first appears before any Update.
struct RoutineUser : Component {
    void Start() override {
        StartRoutine(Body());
        // A delay of zero does not mean at once: the call comes after the Updates of the same
        // frame and before its LateUpdates.
        Schedule([] { journal.push_back("scheduled"); }, 0);
    }
    Routine Body() {
        journal.push_back("routine.first");
        // Resumes in the following frame, between the Updates and the LateUpdates.
        co_await NextFrame{};
        journal.push_back("routine.nextframe");
        // Resumes in the same frame, after rendering and before the systems' EndFrame.
        co_await EndOfFrame{};
        journal.push_back("routine.endofframe");
    }
};

// GoogleTest builds a new fixture for each test, so the scene is fresh every time, whereas the
// journal is global and has to be cleared in SetUp.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
};

TEST_F(LifecycleTest, FrameRunsPhasesInDocumentedOrder) {
    scene.AddSystem<PhaseRecorder>();
    // The last argument creates the entity inactive, which holds back Awake until SetActive.
    Entity* e = scene.CreateEntity("e", nullptr, false);
    e->AddComponent<Recorder>("a");
    e->AddComponent<RoutineUser>();
    EXPECT_TRUE(journal.empty()) << "an inactive entity's components must not wake";
    e->SetActive(true);
    // Activation calls Awake and OnEnable immediately, without waiting for a frame; Start is left
    // to the next frame, after physics.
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

TEST_F(LifecycleTest, SystemsRunTheirPhasesInOrderTheyWereAdded) {
    struct Named : System {
        std::string id;
        explicit Named(std::string n) : id(std::move(n)) {}
        void PollInput(Scene&) override { journal.push_back(id + ".input"); }
        void Render(Scene&) override { journal.push_back(id + ".render"); }
    };
    // Overrides Render alone, so it must be missing from the input phase yet keep its place
    // between a and c when drawing.
    struct DrawOnly : System {
        void Render(Scene&) override { journal.push_back("d.render"); }
    };
    scene.AddSystem<Named>("a");
    scene.AddSystem<DrawOnly>();
    scene.AddSystem<Named>("c");
    // Repeated so that the order is seen to hold from frame to frame and not just in the first.
    for (int frame = 0; frame < 3; ++frame) {
        journal.clear();
        scene.Frame(1.0 / 60);
        EXPECT_EQ(journal, (std::vector<std::string>{"a.input", "c.input", "a.render", "d.render",
                                                     "c.render"}))
            << "frame " << frame;
    }
}

TEST_F(LifecycleTest, HierarchyActivationAndDeferredDestruction) {
    Entity* parent = scene.CreateEntity("parent");
    Entity* child = scene.CreateEntity("child", parent);
    child->AddComponent<Recorder>("c");
    journal.clear();

    parent->SetActive(false);
    // Deactivating a parent leaves the child's own flag set and changes only its state in the
    // hierarchy, which is why reactivating the parent brings the child back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "c.OnEnable");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.Awake"), 0) << "Awake runs once";

    Handle<Entity> handle(child);
    // Gets Start over with, so that the journal of the next frame holds just the regular calls
    // followed by the teardown.
    scene.Frame(1.0 / 60);
    journal.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(handle);
    // Destroying the parent takes the child with it, but only after the child has had its complete
    // last frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable",
                                                 "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartOrUpdate) {
    Entity* e = scene.CreateEntity("e", nullptr, false);
    auto* r = e->AddComponent<Recorder>("r");
    // Awake depends on the entity being active, while OnEnable, Start and the updates also need
    // the component to be enabled. Switching it on later calls OnEnable first and leaves Start to
    // the next frame.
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
    // Starts are over by the time the Updates run, so a component woken from an Update has missed
    // its Start for this frame, and without a Start it gets no LateUpdate.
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

// What one component does to another in its Update decides whether the other still runs this
// frame; the answer must not depend on how the scene keeps its per-frame lists, only on
// creation order and on the change being made before or after the other's turn.
struct Director : Component {
    std::function<void()> act;
    void Update() override {
        if (act) act();
        // Cleared after use so that the action happens in one frame only. An empty function is
        // skipped, which lets the warm-up frame pass without a change.
        act = nullptr;
    }
};

TEST_F(LifecycleTest, ChangesMadeDuringUpdateTakeEffectInCreationOrder) {
    enum class Act { Deactivate, Disable, Reactivate, Reenable, DestroyEntity, DestroyComponent };
    struct Case {
        const char* name;
        Act act;
        // Updates follow creation order, so this decides whether the director acts after the
        // target's Update or before it.
        bool targetFirst;  // the target was created before the director
        std::vector<std::string> expected;  // the target's calls in that frame
    };
    // Switching off acts at once and switching on counts from that moment, while destruction waits
    // for the end of the frame. Take reactivation after its turn: the target is still inactive
    // when the Updates pass it, then the director wakes it, so it gets OnEnable and LateUpdate but
    // no Update.
    const std::vector<Case> cases = {
        {"deactivated before its turn", Act::Deactivate, false, {"t.OnDisable"}},
        {"deactivated after its turn", Act::Deactivate, true, {"t.Update", "t.OnDisable"}},
        {"disabled before its turn", Act::Disable, false, {"t.OnDisable"}},
        {"disabled after its turn", Act::Disable, true, {"t.Update", "t.OnDisable"}},
        {"reactivated before its turn", Act::Reactivate, false,
         {"t.OnEnable", "t.Update", "t.LateUpdate"}},
        {"reactivated after its turn", Act::Reactivate, true, {"t.OnEnable", "t.LateUpdate"}},
        {"re-enabled before its turn", Act::Reenable, false,
         {"t.OnEnable", "t.Update", "t.LateUpdate"}},
        {"re-enabled after its turn", Act::Reenable, true, {"t.OnEnable", "t.LateUpdate"}},
        {"entity destroyed before its turn", Act::DestroyEntity, false,
         {"t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"}},
        {"entity destroyed after its turn", Act::DestroyEntity, true,
         {"t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"}},
        {"component destroyed before its turn", Act::DestroyComponent, false,
         {"t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene per case keeps the cases apart. Its teardown may add entries after the
        // comparison, and the clear before the next measured frame drops them.
        Scene local;
        Entity* target = nullptr;
        Recorder* recorder = nullptr;
        auto makeTarget = [&] {
            target = local.CreateEntity("t");
            recorder = target->AddComponent<Recorder>("t");
        };
        if (c.targetFirst) makeTarget();
        auto* director = local.CreateEntity("d")->AddComponent<Director>();
        if (!c.targetFirst) makeTarget();
        local.Frame(1.0 / 60);  // everything started
        // The cases that switch something on need it off beforehand. This is done before the
        // journal is cleared, so the OnDisable it causes is not part of the expected calls.
        if (c.act == Act::Reactivate) target->SetActive(false);
        if (c.act == Act::Reenable) recorder->SetEnabled(false);
        // The locals are captured by reference, which holds because the action runs in the Frame
        // call below, within the same iteration.
        director->act = [&, act = c.act] {
            switch (act) {
                case Act::Deactivate: target->SetActive(false); break;
                case Act::Disable: recorder->SetEnabled(false); break;
                case Act::Reactivate: target->SetActive(true); break;
                case Act::Reenable: recorder->SetEnabled(true); break;
                case Act::DestroyEntity: local.Destroy(target); break;
                case Act::DestroyComponent: local.Destroy(recorder); break;
            }
        };
        journal.clear();
        local.Frame(1.0 / 60);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(LifecycleTest, UpdatesKeepCreationOrderThroughReactivation) {
    std::vector<Entity*> es;
    for (const char* id : {"a", "b", "c"}) {
        es.push_back(scene.CreateEntity(id));
        es.back()->AddComponent<Recorder>(id);
    }
    scene.Frame(1.0 / 60);
    es[0]->SetActive(false);
    es[1]->SetActive(false);
    scene.Frame(1.0 / 60);
    // Reactivated in the reverse of creation order. If returning components were simply appended
    // to the update list, the result would be c, b, a.
    es[1]->SetActive(true);
    es[0]->SetActive(true);
    journal.clear();
    scene.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update",
                                                 "a.LateUpdate", "b.LateUpdate",
                                                 "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsWithoutAnUpdateDoNotHideTheirNeighbours) {
    struct LateOnly : Component {
        void LateUpdate() override { journal.push_back("q.LateUpdate"); }
    };
    struct UpdateOnly : Component {
        void Update() override { journal.push_back("u.Update"); }
    };
    scene.CreateEntity("a")->AddComponent<Recorder>("a");
    // Stands between two full recorders with one component that lacks Update and one that lacks
    // LateUpdate, so each phase has a gap that must not make it skip a neighbour.
    Entity* quiet = scene.CreateEntity("q");
    quiet->AddComponent<LateOnly>();
    quiet->AddComponent<UpdateOnly>();
    scene.CreateEntity("b")->AddComponent<Recorder>("b");
    const std::vector<std::string> frame = {"a.Update", "u.Update", "b.Update", "a.LateUpdate",
                                            "q.LateUpdate", "b.LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        // Switching the entity off and on before the last frame makes its components leave and
        // rejoin the updates, and the order has to come out the same.
        if (i == 2) {
            quiet->SetActive(false);
            quiet->SetActive(true);
        }
        scene.Frame(1.0 / 60);
        // The six entries are Awake, OnEnable and Start for each of the two recorders; the
        // components on q record none of these.
        if (i == 0) journal.erase(journal.begin(), journal.begin() + 6);  // wake-up and Starts
        EXPECT_EQ(journal, frame) << "frame " << i;
        journal.clear();
    }
}

TEST_F(LifecycleTest, ComponentThatSwitchesItselfOffMissesTheRestOfTheFrame) {
    struct Quitter : Recorder {
        bool disableOnly = false;
        using Recorder::Recorder;
        void Update() override {
            // Recorded before switching off, so the journal shows q.Update followed directly by
            // q.OnDisable.
            Recorder::Update();
            if (disableOnly)
                SetEnabled(false);
            else
                GetEntity().SetActive(false);
        }
    };
    for (bool disableOnly : {false, true}) {
        // Cleared inside the loop because the previous pass's scene may have written teardown
        // entries after its comparison.
        journal.clear();
        Scene local;
        auto* q = local.CreateEntity("q")->AddComponent<Quitter>("q");
        q->disableOnly = disableOnly;
        local.CreateEntity("next")->AddComponent<Recorder>("n");
        local.Frame(1.0 / 60);
        local.Frame(1.0 / 60);
        // OnDisable runs inside q's own Update, ahead of n.Update. After that q gets no LateUpdate
        // and nothing in the second frame, while n runs through both frames undisturbed.
        EXPECT_EQ(journal, (std::vector<std::string>{"q.Awake", "q.OnEnable", "n.Awake",
                                                     "n.OnEnable", "q.Start", "n.Start",
                                                     "q.Update", "q.OnDisable", "n.Update",
                                                     "n.LateUpdate", "n.Update",
                                                     "n.LateUpdate"}))
            << (disableOnly ? "disabled" : "deactivated");
    }
}

TEST_F(LifecycleTest, ActiveAndEnabledFollowsEntityAndFlag) {
    // Read from a sibling's hooks: the entity's state counts, not whether the sibling's own
    // OnEnable has run yet.
    struct Peer : Component {
        Component* other = nullptr;
        std::vector<bool> seen;
        void Awake() override { seen.push_back(other->IsActiveAndEnabled()); }
        void OnDisable() override { seen.push_back(other->IsActiveAndEnabled()); }
    };
    Entity* parent = scene.CreateEntity("p", nullptr, false);
    Entity* e = scene.CreateEntity("e", parent);
    auto* peer = e->AddComponent<Peer>();
    auto* other = e->AddComponent<Recorder>("o");
    // Must be set before the parent is activated, because Peer's Awake dereferences it.
    peer->other = other;
    EXPECT_FALSE(other->IsActiveAndEnabled());
    parent->SetActive(true);
    EXPECT_TRUE(other->IsActiveAndEnabled());
    other->SetEnabled(false);
    EXPECT_FALSE(other->IsActiveAndEnabled());
    other->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_FALSE(other->IsActiveAndEnabled());
    // Peer was added first, so its Awake runs before the sibling has been enabled and still reads
    // true. In OnDisable it reads false, so the entity's state has already changed by the time the
    // hooks are called.
    EXPECT_EQ(peer->seen, (std::vector<bool>{true, false}));
    parent->SetActive(true);
    scene.Destroy(other);
    EXPECT_TRUE(other->IsActiveAndEnabled()) << "until the end of the frame";
}

TEST_F(LifecycleTest, HeadlessClockIsExact) {
    for (int i = 0; i < 120; ++i) scene.Frame(1.0 / 60);
    // Time is read through static functions, so the exact count also needs the clock to begin at
    // zero for this scene, whatever ran before. 120 frames of 1/60 s make 2 s.
    EXPECT_EQ(Time::Frame(), 120);
    EXPECT_NEAR(Time::Now(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::RealTime(), 2.0f, 1e-5f);
    Time::SetScale(0.5f);
    scene.Frame(1.0 / 60);
    // The scale applies to Delta alone: half of 1/60 is 1/120, while the unscaled delta stays at
    // 1/60.
    EXPECT_NEAR(Time::Delta(), 1.0f / 120, 1e-7f);
    EXPECT_NEAR(Time::UnscaledDelta(), 1.0f / 60, 1e-7f);
    // Five seconds are cut to a third of a second, and the cap shows in the unscaled delta too.
    scene.Frame(5.0);
    EXPECT_NEAR(Time::UnscaledDelta(), 1.0f / 3, 1e-6f) << "a long stall is capped";
}

}  // namespace

namespace {

// Outlives the scene, since the component that sets it is freed before the test looks.
bool childAliveAtParentDestroy = false;

struct KeepsChild : engine::Component {
    engine::Handle<engine::Component> child;
    // A handle reads true only while its object exists, so this records whether the child's
    // component was still there when the parent's hook ran.
    void OnDestroy() override { childAliveAtParentDestroy = static_cast<bool>(child); }
};

TEST(TeardownTest, EveryDestroyHookRunsBeforeAnythingIsFreed) {
    // Covers both ways an entity can end: destroyed on its own at the end of a frame, or together
    // with its scene when the inner block closes.
    for (bool wholeScene : {false, true}) {
        // Reset on each pass, so a hook that never ran fails the test just as a child freed too
        // early would.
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
