#include "engine/physics/PhysicsWorld.h"

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

using Stepping = PhysicsTest;

TEST_F(Stepping, ACrateFallsLandsOnceAndRestsOnTheGround) {
    Entity* ground = Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 5});
    Frames(180);

    EXPECT_EQ(Log(crate).Events, (std::vector<std::string>{"enter Ground"}));
    EXPECT_NEAR(crate->Position().y, 1.0f, 0.05f);  // ground top 0.5 + half the crate
    const Collision& c = Log(crate).LastCollision;
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(c.otherCollider, crate->GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);  // scenery has no body of its own
    EXPECT_NEAR(c.normal.x, 0, 1e-3f);
    EXPECT_NEAR(c.normal.y, 1, 1e-3f);
    EXPECT_LT(c.relativeVelocity.y, -5);  // it hit the floor falling
}

TEST_F(Stepping, OneFixedStepPerSixtiethOfScaledTime) {
    struct Case {
        double frameSeconds;
        float scale;
        int frames;
        std::uint64_t steps;
    };
    const Case cases[] = {
        {1.0 / 60, 1, 10, 10},    // headless: one step a frame
        {1.0 / 120, 1, 10, 5},    // fast frames accumulate
        {1.0 / 60, 0.5f, 10, 5},  // slow motion
        {1.0 / 60, 0, 10, 0},     // paused: nothing steps
        {0.2, 1, 3, 12},          // 12 due per frame, only 4 run
    };
    for (const Case& c : cases) {
        Scene s;
        auto* w = s.AddSystem<PhysicsWorld>();
        Time::SetScale(c.scale);
        for (int i = 0; i < c.frames; ++i) s.Frame(c.frameSeconds);
        EXPECT_EQ(w->StepCount(), c.steps) << c.frameSeconds << " s frames at scale " << c.scale;
        EXPECT_LE(w->StepsLastFrame(), PhysicsWorld::MaxStepsPerFrame);
    }
}

TEST_F(Stepping, ASlowFrameDropsTheStepsBeyondFour) {
    scene.Frame(0.2);
    EXPECT_EQ(world->StepsLastFrame(), 4);
    scene.Frame(1.0 / 60);  // the dropped time does not come back later
    EXPECT_EQ(world->StepsLastFrame(), 1);
    EXPECT_EQ(world->StepCount(), 5u);
}

TEST_F(Stepping, TimeScaleZeroFreezesBodiesAndResumingContinues) {
    Entity* crate = Crate("Crate", {0, 10});
    Body(crate).SetVelocity({3, 0});
    Frames(1);
    const Vec3 before = crate->Position();
    Time::SetScale(0);
    Frames(30);
    EXPECT_EQ(crate->Position(), before);
    EXPECT_EQ(world->StepsLastFrame(), 0);
    Time::SetScale(1);
    Frames(1);
    EXPECT_GT(crate->Position().x, before.x);
}

TEST_F(Stepping, GameCodeMovingAnEntityTeleportsItsBody) {
    Entity* crate = Crate("Crate", {0, 0});
    world->SetGravity({0, 0});
    Frames(1);
    crate->SetPosition({40, 7});
    EXPECT_EQ(Body(crate).Position(), (Vec2{0, 0}));  // not until the next step
    Frames(1);
    EXPECT_NEAR(Body(crate).Position().x, 40, 1e-4f);
    EXPECT_NEAR(Body(crate).Position().y, 7, 1e-4f);
    EXPECT_EQ(Physics::Raycast({40, 0}, {0, 1}, 20).collider, crate->GetComponent<Collider>());
}

TEST_F(Stepping, MovingAParentCarriesAChildBodyAlong) {
    Entity* holder = scene.CreateEntity("Holder");
    Entity* crate = Crate("Crate", {1, 0});
    crate->SetParent(holder);
    world->SetGravity({0, 0});
    Frames(1);
    holder->SetPosition({10, 0});
    Frames(1);
    EXPECT_NEAR(Body(crate).Position().x, 11, 1e-4f);
}

TEST_F(Stepping, SceneryFollowsItsEntity) {
    Entity* wall = Ground("Wall", {5, 0}, {1, 10});
    Frames(1);
    wall->SetPosition({-5, 0});
    Frames(1);
    RaycastHit hit = Physics::Raycast({0, 0}, {-1, 0}, 20);
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 20));
}

TEST_F(Stepping, SceneryFollowsMovesOfItsParentsAndNewParentsAfterQuietSteps) {
    // Steps in which nothing with a collider moved skip the colliders; whatever game code does
    // to them or their parents later still reaches the world.
    Entity* grand = scene.CreateEntity("Grand");
    Entity* holder = scene.CreateEntity("Holder", grand);
    Entity* wall = Ground("Wall", {5, 0}, {1, 10});
    wall->SetParent(holder);
    Entity* other = scene.CreateEntity("Other");
    other->SetPosition({-20, 0});  // moved before anything with a collider is under it
    auto wallAt = [&] {
        Frames(3);
        const RaycastHit hit = Physics::Raycast({-40, 0}, {1, 0}, 80);
        EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
        return hit.distance - 40 + 0.5f;  // the wall's centre, from its left face
    };
    EXPECT_NEAR(wallAt(), 5, 1e-3f);
    grand->SetPosition({0, 0, 0});  // the same place: nothing to follow
    EXPECT_NEAR(wallAt(), 5, 1e-3f);
    grand->SetPosition({3, 0});
    EXPECT_NEAR(wallAt(), 8, 1e-3f);
    wall->SetParent(other, false);  // local 5 under a parent at -20
    EXPECT_NEAR(wallAt(), -15, 1e-3f);
    other->SetPosition({-10, 0});
    EXPECT_NEAR(wallAt(), -5, 1e-3f);
    holder->SetPosition({30, 0});  // the old parent no longer carries it
    EXPECT_NEAR(wallAt(), -5, 1e-3f);

    // A floor re-layered after quiet steps lets through what its new layer ignores.
    Physics::IgnoreLayerCollision(0, 2);
    Entity* floor = Ground("Floor", {0, -30}, {20, 1});
    Entity* crate = Crate("Crate", {0, -20});
    Frames(3);
    floor->SetLayer(2);
    Frames(150);
    EXPECT_LT(crate->Position().y, -31) << "it fell through";
    Physics::IgnoreLayerCollision(0, 2, false);
}

TEST_F(Stepping, BodiesWriteWorldPlacementBackUnderAMovedParent) {
    Entity* parent = scene.CreateEntity("Parent");
    parent->SetPosition({100, 0});
    Entity* crate = Crate("Crate", {100, 10});
    crate->SetParent(parent);
    Frames(30);
    EXPECT_NEAR(crate->Position().x, 100, 1e-3f);
    EXPECT_LT(crate->Position().y, 10);
    EXPECT_NEAR(crate->Position().y, Body(crate).Position().y, 1e-4f);
}

TEST_F(Stepping, DeactivatingAnEntityTakesItsBodyOutAndReactivatingBringsItBack) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* zone = scene.CreateEntity("Zone", nullptr, false);
    zone->AddComponent<BoxCollider>(Vec2{4, 4})->SetIsTrigger(true);
    zone->AddComponent<ContactLog>();
    zone->SetPosition({0, 2});
    zone->SetActive(true);
    Entity* crate = Crate("Crate", {0, 2});
    Frames(60);
    ASSERT_EQ(Log(zone).Count("trigger-enter Crate"), 1);

    crate->SetActive(false);
    const Vec3 parked = crate->Position();
    Frames(30);
    EXPECT_EQ(crate->Position(), parked);
    EXPECT_FALSE(Physics::Raycast({0, 5}, {0, -1}, 10).collider == crate->GetComponent<Collider>());
    EXPECT_EQ(Log(zone).Count("trigger-exit Crate"), 1);  // the zone hears it left

    crate->SetPosition({3, 8});  // moved while parked, like a pooled object
    crate->SetActive(true);
    EXPECT_NEAR(Body(crate).Position().x, 3, 1e-4f);
    Frames(90);
    EXPECT_NEAR(crate->Position().y, 1.0f, 0.05f);  // fell and landed again
    EXPECT_EQ(Physics::Raycast({3, 5}, {0, -1}, 10).collider, crate->GetComponent<Collider>());
}

TEST_F(Stepping, APooledBodyThatSleptComesBackAwake) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 1});
    Frames(120);
    ASSERT_TRUE(Body(crate).IsSleeping());
    crate->SetActive(false);
    crate->SetPosition({5, 6});
    crate->SetActive(true);
    Frames(60);
    EXPECT_NEAR(crate->Position().y, 1, 0.05f);
}

TEST_F(Stepping, CallbacksMayDestroyDeactivateAndCreateBodies) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* a = Crate("A", {-2, 2});
    Entity* b = Crate("B", {2, 2});
    Entity* c = Crate("C", {6, 2});
    int spawned = 0;
    Log(a).OnEnter = [&](const Collision& hit) {
        scene.Destroy(a);
        scene.Destroy(hit.collider->EntityPtr());  // the ground too
    };
    Log(b).OnEnter = [&](const Collision&) { b->SetActive(false); };
    Log(c).OnEnter = [&](const Collision&) {
        if (spawned++ == 0) Crate("Spawned", {6, 4});
    };
    Frames(120);
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_EQ(scene.Find("Ground"), nullptr);
    EXPECT_FALSE(b->ActiveSelf());
    ASSERT_NE(scene.Find("Spawned"), nullptr);
    EXPECT_LT(scene.Find("Spawned")->Position().y, -5);  // the ground is gone: it fell through
}

TEST_F(Stepping, DestroyingATouchedEntityTellsTheOtherSideBeforeItGoes) {
    Entity* ground = Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 1});
    Frames(10);
    ASSERT_EQ(Log(crate).Count("enter Ground"), 1);
    scene.Destroy(ground);
    Frames(1);
    EXPECT_EQ(Log(crate).Count("exit Ground"), 1);
}

// ---- building the world again for a play ---------------------------------------------------

TEST_F(Stepping, ARepackedWorldKeepsEveryBodyShapeAndTouchAndStepsOnAsBefore) {
    Ground("Ground", {0, 0}, {40, 1});
    Entity* zone = scene.CreateEntity("Zone", nullptr, false);
    zone->SetPosition({0, 2});
    zone->AddComponent<BoxCollider>(Vec2{4, 4})->SetIsTrigger(true);
    zone->AddComponent<ContactLog>();
    zone->SetActive(true);
    Entity* sleeper = Crate("Sleeper", {0, 1});  // rests in the zone and falls asleep
    Entity* faller = Crate("Faller", {10, 8});
    Entity* parked = Crate("Parked", {-10, 1});
    Frames(150);
    parked->SetActive(false);  // a pooled body, switched off, stays in the world
    Frames(1);
    ASSERT_TRUE(Body(sleeper).IsSleeping());
    const std::vector<std::string> zoneBefore = Log(zone).Events;
    const std::vector<std::string> sleeperBefore = Log(sleeper).Events;
    faller->SetPosition({10, 8});  // in the air again, falling at the repack
    Frames(5);
    const float fallingAt = faller->Position().y;

    world->Repack();
    Frames(120);

    // Touches that held through the repack are neither ended nor begun again.
    EXPECT_EQ(Log(zone).Events, zoneBefore);
    EXPECT_EQ(Log(sleeper).Events, sleeperBefore);
    EXPECT_TRUE(Body(sleeper).IsSleeping());
    EXPECT_TRUE(sleeper->GetComponent<Collider>()->IsTouching(*zone->GetComponent<Collider>()));
    // The falling body kept falling and landed once, on the same ground.
    EXPECT_LT(faller->Position().y, fallingAt);
    EXPECT_NEAR(faller->Position().y, 1.0f, 0.05f);
    EXPECT_EQ(Log(faller).Count("enter Ground"), 2);
    EXPECT_EQ(Physics::Raycast({10, 5}, {0, -1}, 10).collider, faller->GetComponent<Collider>());
    // The parked one comes back where it was put, into the new world.
    parked->SetPosition({-10, 6});
    parked->SetActive(true);
    Frames(90);
    EXPECT_NEAR(parked->Position().y, 1.0f, 0.05f);
    EXPECT_EQ(Log(parked).Count("enter Ground"), 2);
}

TEST_F(Stepping, TouchesARepackFindsBegunOrEndedAreToldOnceAtTheNextPhysicsPhase) {
    world->SetGravity({0, 0});
    Entity* zone = scene.CreateEntity("Zone", nullptr, false);
    zone->SetPosition({0, 0});
    zone->AddComponent<BoxCollider>(Vec2{4, 4})->SetIsTrigger(true);
    zone->AddComponent<ContactLog>();
    zone->SetActive(true);
    Entity* arriving = Crate("Arriving", {20, 0});
    Entity* leaving = Crate("Leaving", {0.5f, 0});
    Frames(5);
    ASSERT_EQ(Log(zone).Events, (std::vector<std::string>{"trigger-enter Leaving"}));
    // Teleported between steps: the repack sees both moves before any step does.
    Body(arriving).SetPosition({-0.5f, 0});
    Body(leaving).SetPosition({30, 0});
    world->Repack();
    Frames(30);
    EXPECT_EQ(Log(zone).Count("trigger-enter Arriving"), 1);
    EXPECT_EQ(Log(zone).Count("trigger-exit Leaving"), 1);
    EXPECT_EQ(Log(zone).Events.size(), 3u);
}

TEST_F(Stepping, ARepackAskedForInsideAContactWaitsForTheNextPhysicsPhase) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 3});
    Entity* other = Crate("Other", {3, 3});
    int repacks = 0;
    Log(crate).OnEnter = [&](const Collision&) {
        ++repacks;
        world->Repack();  // the other crate's landing in the same step is still to be told
    };
    Frames(120);
    EXPECT_EQ(repacks, 1);
    EXPECT_EQ(Log(crate).Events, (std::vector<std::string>{"enter Ground"}));
    EXPECT_EQ(Log(other).Events, (std::vector<std::string>{"enter Ground"}));
    EXPECT_NEAR(other->Position().y, 1.0f, 0.05f);
}

/// Writes down when the scene calls it, to pin where contacts fall in the frame.
struct FrameOrder : Component {
    std::vector<std::string> Calls;
    float SeenY = 0;
    void Start() override { Calls.push_back("start"); }
    void Update() override {
        Calls.push_back("update");
        SeenY = GetEntity().Position().y;
    }
    void OnCollisionEnter(const Collision&) override { Calls.push_back("enter"); }
};

TEST_F(Stepping, ContactsArriveInThePhysicsPhaseBeforeStartAndUpdate) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = scene.CreateEntity("Crate", nullptr, false);
    crate->SetPosition({0, 1});  // already resting on the ground
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>(Vec2{1, 1});
    auto* order = crate->AddComponent<FrameOrder>();
    crate->SetActive(true);
    Frames(2);
    EXPECT_EQ(order->Calls, (std::vector<std::string>{"enter", "start", "update", "update"}));

    Entity* faller = Crate("Faller", {10, 10});
    auto* seen = faller->AddComponent<FrameOrder>();
    Frames(3);
    EXPECT_LT(seen->SeenY, 10);  // Update sees this frame's step already written back
    EXPECT_EQ(seen->SeenY, faller->GetComponent<Rigidbody>()->Position().y);
}

}  // namespace
}  // namespace engine::testing
