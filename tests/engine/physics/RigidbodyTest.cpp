/*
 * Steps rigid bodies through a small world and checks when each call takes effect: at once, at the
 * next physics step, or when an inactive entity is activated. Gravity is off unless a test turns
 * it on, so a velocity comes only from what the test applied. Later tests cover how colliders join
 * and leave a body, how NaN and negative numbers are turned away, and how a sleeping body wakes.
 */
#include "engine/physics/Rigidbody.h"

#include <limits>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // The base set-up runs first because the next line already uses the world.
    void SetUp() override {
        PhysicsTest::SetUp();
        world->SetGravity({0, 0});
    }
};

TEST_F(RigidbodyTest, ImpulseChangesVelocityAtOnceForceDuringTheNextStepOnly) {
    Entity* e = Crate("Crate", {0, 0});
    Rigidbody& rb = Body(e);
    rb.SetMass(2);

    rb.AddForce({10, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.Velocity().x, 5, 1e-5f);  // 10 / 2, before any step

    rb.AddForce({120, 0}, ForceMode::Force);
    EXPECT_NEAR(rb.Velocity().x, 5, 1e-5f);  // nothing yet
    Frames(1);
    const float dt = static_cast<float>(Time::FixedDelta);
    // The force gives 120 / 2 = 60 units per second squared for one step, on top of the 5 left by
    // the impulse; a step of 1/60 s would add 1.
    EXPECT_NEAR(rb.Velocity().x, 5 + 120 / 2.0f * dt, 1e-4f);
    Frames(3);  // the force was spent in that one step
    EXPECT_NEAR(rb.Velocity().x, 5 + 120 / 2.0f * dt, 1e-4f);
}

TEST_F(RigidbodyTest, ForcesAddUpUntilAStepRuns) {
    Entity* e = Crate("Crate", {0, 0});
    // At scale 0 the frames run no physics step, so the first 30 stays pending and the second
    // joins it: 60 in all, on a mass of 1.
    Time::SetScale(0);
    Body(e).AddForce({30, 0});
    Frames(2);  // paused: kept
    Body(e).AddForce({30, 0});
    Time::SetScale(1);
    Frames(1);
    EXPECT_NEAR(Body(e).Velocity().x, 60 * static_cast<float>(Time::FixedDelta), 1e-4f);
}

TEST_F(RigidbodyTest, MassIsTheAuthorsWhateverTheShapeSize) {
    // The areas are 0.25, 1 and 16, so a mass worked out from the shape would give three different
    // speeds instead of 6 / 3 = 2.
    for (float size : {0.5f, 1.0f, 4.0f}) {
        // Created inactive, so the mass is set before the body goes live and has to survive
        // activation.
        Entity* e = scene.CreateEntity("Body", nullptr, false);
        auto* rb = e->AddComponent<Rigidbody>();
        e->AddComponent<BoxCollider>(Vec2{size, size});
        rb->SetMass(3);
        e->SetActive(true);
        rb->AddForce({6, 0}, ForceMode::Impulse);
        EXPECT_NEAR(rb->Velocity().x, 2, 1e-4f) << "size " << size;
    }
}

TEST_F(RigidbodyTest, SettingsMadeBeforeActivationApplyToTheNewBody) {
    Entity* e = scene.CreateEntity("Body", nullptr, false);
    auto* rb = e->AddComponent<Rigidbody>();
    e->AddComponent<CircleCollider>(0.5f);
    rb->SetVelocity({4, 0});
    rb->SetAngularVelocity(90);
    rb->AddForce({0, 2}, ForceMode::Impulse);  // mass 1
    e->SetActive(true);
    EXPECT_NEAR(rb->Velocity().x, 4, 1e-5f);
    EXPECT_NEAR(rb->Velocity().y, 2, 1e-5f);
    EXPECT_NEAR(rb->AngularVelocity(), 90, 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionAndRotationLandAtTheNextStep) {
    Entity* e = Crate("Crate", {0, 0});
    Body(e).MovePosition({5, 1});
    Body(e).MoveRotation(30);
    // The move calls only leave a request; until a step runs the body still reports its old place.
    EXPECT_EQ(Body(e).Position(), (Vec2{0, 0}));
    Frames(1);
    EXPECT_NEAR(e->Position().x, 5, 1e-4f);
    EXPECT_NEAR(e->Position().y, 1, 1e-4f);
    EXPECT_NEAR(e->Rotation(), 30, 1e-3f);
    EXPECT_NEAR(Body(e).Rotation(), 30, 1e-3f);
}

TEST_F(RigidbodyTest, SetPositionMovesBodyAndEntityAtOnce) {
    Entity* e = Crate("Crate", {0, 0});
    Body(e).SetVelocity({1, 0});
    Body(e).SetPosition({-3, 2});
    Body(e).SetRotation(45);
    // No frame runs between the setters and these checks, so the entity has to follow its body
    // without waiting for a step.
    EXPECT_EQ(e->Position(), (Vec3{-3, 2, 0}));
    EXPECT_EQ(Body(e).Position(), (Vec2{-3, 2}));
    EXPECT_NEAR(e->Rotation(), 45, 1e-4f);
    EXPECT_NEAR(Body(e).Velocity().x, 1, 1e-5f);  // a teleport keeps the motion
}

TEST_F(RigidbodyTest, FreezeRotationKeepsABodyUpright) {
    world->SetGravity({0, -9.81f});
    // A free crate landing on this slope would tip over to lie along it, so a rotation of 0 after
    // two seconds of frames comes from the freeze.
    Ground("Slope", {0, 0}, {20, 1})->SetRotation(-30);
    Entity* e = Crate("Crate", {0, 3});
    Body(e).SetFreezeRotation(true);
    Frames(120);
    EXPECT_NEAR(e->Rotation(), 0, 1e-3f);
}

TEST_F(RigidbodyTest, DragSlowsAndGravityScaleScalesTheFall) {
    world->SetGravity({0, -10});
    struct Case {
        float drag, gravityScale;
        float vy;  // after one second
    };
    // Without drag the speed is gravity times scale times time: -10 * 2 * 1 s = -20 for the last
    // case.
    for (const Case c : {Case{0, 1, -10}, Case{0, 0, 0}, Case{0, 2, -20}}) {
        Entity* e = Crate("Crate", {0, 0});
        Body(e).SetGravityScale(c.gravityScale);
        Body(e).SetDrag(c.drag);
        Frames(60);
        EXPECT_NEAR(Body(e).Velocity().y, c.vy, 0.05f) << c.gravityScale;
        // The old crate has to be gone before the next one is created at the same spot, or the two
        // would collide and spoil the speed.
        scene.Destroy(e);
        Frames(1);
    }
    Entity* dragged = Crate("Dragged", {0, 0});
    Body(dragged).SetGravityScale(0);
    Body(dragged).SetDrag(5);
    Body(dragged).SetVelocity({10, 0});
    Frames(60);
    // Exponential decay at 5 per second leaves about 10 * e^-5 = 0.07 after one second, far below
    // the limit of 1.
    EXPECT_LT(Body(dragged).Velocity().x, 1);
}

TEST_F(RigidbodyTest, ABodyAddedUnderExistingCollidersTakesThemOver) {
    Entity* e = scene.CreateEntity("Late");
    e->AddComponent<BoxCollider>(Vec2{1, 1});
    Entity* child = scene.CreateEntity("Child", e);
    child->SetLocalPosition({2, 0});
    child->AddComponent<CircleCollider>(0.5f);
    Frames(1);
    EXPECT_EQ(e->GetComponent<Collider>()->AttachedRigidbody(), nullptr);

    auto* rb = e->AddComponent<Rigidbody>();
    // Adding the body attaches the entity's own collider and the child's at once, with no frame in
    // between.
    EXPECT_EQ(e->GetComponent<Collider>()->AttachedRigidbody(), rb);
    EXPECT_EQ(child->GetComponent<Collider>()->AttachedRigidbody(), rb);
    rb->SetVelocity({0, 10});
    // Half a second at 10 units per second brings the body to about y = 5, still below the rays
    // that start at y = 10.
    Frames(30);
    // Both shapes moved with the body.
    EXPECT_EQ(Physics::Raycast({2, 10}, {0, -1}, 20).collider, child->GetComponent<Collider>());
    EXPECT_EQ(Physics::Raycast({0, 10}, {0, -1}, 20).collider, e->GetComponent<Collider>());
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersAsScenery) {
    Entity* e = Crate("Crate", {0, 0});
    auto* box = e->GetComponent<BoxCollider>();
    scene.Destroy(e->GetComponent<Rigidbody>());
    // The removal is checked after a frame; the box is a component of its own and must outlast the
    // body it was attached to.
    Frames(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(box->InWorld());
    EXPECT_EQ(Physics::Raycast({0, 5}, {0, -1}, 10).collider, box);
}

TEST_F(RigidbodyTest, UnusableNumbersAreRefused) {
    Entity* e = Crate("Crate", {0, 0});
    Rigidbody& rb = Body(e);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component spoils the whole vector. EXPECT_EQ below would catch one that got through,
    // since NaN equals nothing, not even itself.
    rb.SetVelocity({nan, 0});
    rb.AddForce({0, nan}, ForceMode::Impulse);
    rb.MovePosition({nan, nan});
    rb.SetMass(-1);
    rb.SetDrag(nan);
    // The refused move would only show at a step, so frames have to run before the position is
    // checked.
    Frames(2);
    EXPECT_EQ(rb.Velocity(), (Vec2{0, 0}));
    EXPECT_EQ(e->Position(), (Vec3{0, 0, 0}));
    EXPECT_GT(rb.Mass(), 0);
    EXPECT_EQ(rb.Drag(), 0);
}

TEST_F(RigidbodyTest, ANonFinitePlacementLeavesTheWorldSound) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Entity* crate = Crate("Crate", {0, 0});
    Entity* wall = Ground("Wall", {3, 0}, {1, 1});
    Entity* born = scene.CreateEntity("Born", nullptr, false);
    // This entity has its NaN position before its body exists, whereas the crate and the wall get
    // theirs while already in the world.
    born->SetPosition({nan, 1});
    born->AddComponent<Rigidbody>();
    born->AddComponent<BoxCollider>(Vec2{1, 1});
    born->SetActive(true);
    Frames(1);
    crate->SetPosition({nan, 0});
    wall->SetPosition({3, nan});
    Frames(2);
    // The crate is still hit on the ray along y = 0, so its shape was not carried off to the NaN
    // position.
    EXPECT_EQ(Physics::Raycast({-5, 0}, {1, 0}, 20).collider, crate->GetComponent<Collider>());
    // The span has no room for a hit, so the count must be 0 although the ray has something to
    // strike.
    EXPECT_EQ(Physics::RayCastAll({-5, 0}, {1, 0}, 20, Physics::AllLayers, std::span<RaycastHit>()),
              0);
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenPushed) {
    world->SetGravity({0, -9.81f});
    Ground("Ground", {0, 0}, {20, 1});
    Entity* e = Crate("Crate", {0, 1});
    Frames(120);
    // Two seconds are enough for the crate to settle and fall asleep; without that the wake-up
    // below would prove nothing.
    ASSERT_TRUE(Body(e).IsSleeping());
    Body(e).AddForce({0, 5}, ForceMode::Impulse);
    EXPECT_FALSE(Body(e).IsSleeping());
    // With a mass of 1 the crate leaves at 5 units per second and rises roughly 0.7 in ten frames,
    // well past the 0.1 asked for.
    Frames(10);
    EXPECT_GT(e->Position().y, 1.1f);
}

}  // namespace
}  // namespace engine::testing
