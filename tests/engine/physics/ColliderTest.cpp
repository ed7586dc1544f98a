/*
 * Checks how colliders behave in a running scene: which contact callbacks they cause, which layers
 * they meet, and how their shape follows the entity's scale and their own settings. A test builds
 * its entities, usually advances the scene with Frames at 1/60 s a frame, then reads the
 * ContactLog, positions or ray casts. Layer names and the ignore matrix are static state of
 * Physics, shared by every scene here; the fixture resets them before and after each test.
 */
#include "engine/physics/Collider.h"

#include "PhysicsTestScene.h"
#include "engine/physics/PolygonCollider.h"

namespace engine::testing {
namespace {

using ColliderTest = PhysicsTest;

// Built inactive so that the trigger flag and the log are in place before the collider takes part;
// activated first, it would start out solid.
Entity* Zone(Scene& scene, Vec2 position, Vec2 size) {
    Entity* e = scene.CreateEntity("Zone", nullptr, false);
    e->SetPosition(position);
    e->AddComponent<BoxCollider>(size)->SetIsTrigger(true);
    e->AddComponent<ContactLog>();
    e->SetActive(true);
    return e;
}

TEST_F(ColliderTest, TriggersReportEnterAndExitOnceToBothSides) {
    Entity* zone = Zone(scene, {0, 0}, {2, 2});
    Entity* crate = Crate("Crate", {-5, 0});
    world->SetGravity({0, 0});
    // 90 frames are 1.5 s, so the crate travels from x = -5 to about 10. The zone spans -1 .. 1
    // and the crate is 1 wide, so they overlap while its centre is between about -1.5 and 1.5.
    Body(crate).SetVelocity({10, 0});
    Frames(90);
    EXPECT_EQ(Log(zone).Events,
              (std::vector<std::string>{"trigger-enter Crate", "trigger-exit Crate"}));
    EXPECT_EQ(Log(crate).Events,
              (std::vector<std::string>{"trigger-enter Zone", "trigger-exit Zone"}));
    EXPECT_GT(crate->Position().x, 5);  // it went straight through
}

TEST_F(ColliderTest, AChildColliderReportsToItsOwnEntityAndToTheBodys) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* hero = Crate("Hero", {0, 3});
    Entity* feet = scene.CreateEntity("Feet", hero, false);
    // The sensor is 0.2 high, so it spans -0.7 .. -0.5 from the hero's centre. The hero's own box
    // ends at -0.5, which leaves the sensor sticking out below it, into the ground once the hero
    // stands.
    feet->SetLocalPosition({0, -0.6f});
    feet->AddComponent<BoxCollider>(Vec2{0.5f, 0.2f})->SetIsTrigger(true);
    feet->AddComponent<ContactLog>();
    feet->SetActive(true);
    Frames(120);
    EXPECT_EQ(feet->GetComponent<Collider>()->AttachedRigidbody(), &Body(hero));
    EXPECT_EQ(Log(feet).Count("trigger-enter Ground"), 1);
    EXPECT_EQ(Log(hero).Count("trigger-enter Ground"), 1);  // the body's entity hears it too
    EXPECT_EQ(Log(hero).Count("enter Ground"), 1);
}

TEST_F(ColliderTest, ADisabledComponentStillHearsContacts) {
    // As in the usual engines: switching a behaviour off does not make its entity blind.
    Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 2});
    Log(crate).SetEnabled(false);
    Frames(60);
    EXPECT_EQ(Log(crate).Count("enter Ground"), 1);
}

TEST_F(ColliderTest, LayersThatIgnoreEachOtherPassThrough) {
    Physics::SetLayerNames({"Default", "Ground", "Hero", "Ghost"});
    const int ground = Physics::NameToLayer("Ground");
    Physics::IgnoreLayerCollision(ground, Physics::NameToLayer("Ghost"));
    struct Case {
        const char* layer;
        bool lands;
    };
    for (const Case c : {Case{"Hero", true}, Case{"Ghost", false}}) {
        // Each case gets its own scene and world, so the cases cannot disturb each other; the
        // layer settings above still apply, as they belong to no scene.
        Scene s;
        s.AddSystem<PhysicsWorld>();
        Entity* floor = s.CreateEntity("Floor");
        floor->SetLayer(ground);
        floor->AddComponent<BoxCollider>(Vec2{20, 1});
        Entity* body = s.CreateEntity(c.layer, nullptr, false);
        body->SetLayer(Physics::NameToLayer(c.layer));
        body->SetPosition({0, 3});
        body->AddComponent<Rigidbody>();
        body->AddComponent<BoxCollider>(Vec2{1, 1});
        body->SetActive(true);
        for (int i = 0; i < 90; ++i) s.Frame(1.0 / 60);
        EXPECT_EQ(body->Position().y > 0.5f, c.lands) << c.layer;
    }
}

TEST_F(ColliderTest, ChangingTheMatrixOrTheLayerAppliesToLiveColliders) {
    Physics::SetLayerNames({"Default", "Ground", "Ghost"});
    Ground("Ground", {0, 0}, {20, 1}, 1);
    Entity* crate = Crate("Crate", {0, 3}, 2);
    Frames(90);
    ASSERT_NEAR(crate->Position().y, 1, 0.05f);
    Physics::IgnoreLayerCollision(1, 2);
    Frames(30);
    EXPECT_LT(crate->Position().y, 0);  // dropped through

    Physics::IgnoreLayerCollision(1, 2, false);
    Entity* other = Crate("Other", {5, 3}, 0);
    other->SetLayer(2);  // re-layered after activation
    // Now layer 0 falls through the ground and layer 2 does not. Other was activated on 0, so it
    // can only come to rest at y = 1 if its collider took over the new layer.
    Physics::IgnoreLayerCollision(0, 1);
    Frames(90);
    EXPECT_NEAR(other->Position().y, 1, 0.05f);
}

TEST_F(ColliderTest, CollidersScaleAndMirrorWithTheirEntity) {
    Entity* e = scene.CreateEntity("Box", nullptr, false);
    e->AddComponent<BoxCollider>(Vec2{1, 1}, Vec2{2, 0});
    e->SetActive(true);
    // A scale change reaches the collider with the next step, hence the frame before the cast. The
    // ray starts at x = -20, so the distance minus 20 is the box's left face. Scale 2 doubles both
    // offset and size: centre 4, half width 1, left face 3.
    auto distanceFromLeft = [&] {
        Frames(1);
        return Physics::Raycast({-20, 0}, {1, 0}, 40).distance;
    };
    EXPECT_NEAR(distanceFromLeft(), 21.5f, 1e-3f);  // box spans x 1.5 .. 2.5
    e->SetLocalScale({2, 2, 1});
    EXPECT_NEAR(distanceFromLeft(), 23.0f, 1e-3f);  // 3 .. 5
    e->SetLocalScale({-1, 1, 1});
    EXPECT_NEAR(distanceFromLeft(), 17.5f, 1e-3f);  // mirrored: -2.5 .. -1.5
    const Bounds b = e->GetComponent<Collider>()->WorldBounds();
    EXPECT_NEAR(b.Min.x, -2.5f, 1e-4f);
    EXPECT_NEAR(b.Max.x, -1.5f, 1e-4f);
}

TEST_F(ColliderTest, ABadShapeMakesNoFixtureAndRecoversWhenFixed) {
    Entity* e = scene.CreateEntity("Box");
    auto* box = e->AddComponent<BoxCollider>(Vec2{0, 1});
    EXPECT_FALSE(box->InWorld());
    box->SetSize({1, 1});
    EXPECT_TRUE(box->InWorld());
    e->SetLocalScale({0, 1, 1});
    Frames(1);
    EXPECT_FALSE(box->InWorld());
    EXPECT_FALSE(Physics::Raycast({-5, 0}, {1, 0}, 10));
    e->SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_TRUE(Physics::Raycast({-5, 0}, {1, 0}, 10));
}

TEST_F(ColliderTest, AGrowingTriggerDoesNotReenterWhatItCovers) {
    Entity* crate = Crate("Crate", {0, 0});
    world->SetGravity({0, 0});
    Entity* blast = scene.CreateEntity("Blast", nullptr, false);
    auto* disc = blast->AddComponent<CircleCollider>(1.0f);
    disc->SetIsTrigger(true);
    blast->AddComponent<ContactLog>();
    blast->SetActive(true);
    // The shape changes before every step while the crate stays covered, ending at scale 1 + 30 *
    // 0.2 = 7 and radius 1.3. A rebuild that lost the touch would log an exit and a second enter.
    for (int i = 1; i <= 30; ++i) {
        blast->SetLocalScale({1 + i * 0.2f, 1 + i * 0.2f, 1});
        disc->SetRadius(1.0f + i * 0.01f);
        Frames(1);
    }
    EXPECT_EQ(Log(blast).Events, (std::vector<std::string>{"trigger-enter Crate"}));
    EXPECT_NEAR(disc->WorldBounds().Size().x, 2 * 1.3f * 7.0f, 1e-3f);
    (void)crate;
}

TEST_F(ColliderTest, SwitchingToTriggerEndsTheSolidContact) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 1});
    Frames(10);
    // The solid contact ends and a trigger touch takes its place. Nothing holds the crate up any
    // more, so it falls through the ground and out of it, which gives the last trigger-exit.
    crate->GetComponent<Collider>()->SetIsTrigger(true);
    Frames(60);
    EXPECT_EQ(Log(crate).Events,
              (std::vector<std::string>{"enter Ground", "exit Ground", "trigger-enter Ground",
                                        "trigger-exit Ground"}));
}

TEST_F(ColliderTest, DisablingAColliderRemovesItUntilEnabled) {
    Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 1});
    Frames(10);
    auto* box = crate->GetComponent<Collider>();
    box->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Log(crate).Count("exit Ground"), 1);
    EXPECT_FALSE(box->InWorld());
    box->SetEnabled(true);
    EXPECT_TRUE(box->InWorld());
    // No frame runs between enabling and this cast, so the collider must be back at once. From
    // above, the ray meets the crate before the ground.
    EXPECT_EQ(Physics::Raycast({0, 5}, {0, -1}, 10).collider, box);
}

TEST_F(ColliderTest, IsTouchingFollowsTheLastStep) {
    Entity* ground = Ground("Ground", {0, 0}, {20, 1});
    Entity* crate = Crate("Crate", {0, 4});
    auto& floor = *ground->GetComponent<Collider>();
    auto& box = *crate->GetComponent<Collider>();
    Frames(5);
    EXPECT_FALSE(Physics::IsTouching(box, floor));
    Frames(90);
    EXPECT_TRUE(Physics::IsTouching(box, floor));
    EXPECT_TRUE(floor.IsTouching(box));
    Body(crate).SetPosition({0, 10});
    Frames(1);
    EXPECT_FALSE(box.IsTouching(floor));
}

TEST_F(ColliderTest, BoundsAndPointTests) {
    Entity* e = scene.CreateEntity("Disc");
    e->SetPosition({3, 4});
    // The offset puts the disc's centre at (4, 4). The point (3.1, 3.1) below is about 1.27 away
    // from it, beyond the radius of 1.
    auto* disc = e->AddComponent<CircleCollider>(1.0f, Vec2{1, 0});
    const Bounds b = disc->WorldBounds();
    EXPECT_EQ(b.Min, (Vec2{3, 3}));
    EXPECT_EQ(b.Max, (Vec2{5, 5}));
    EXPECT_TRUE(b.Contains({4, 4}));
    EXPECT_TRUE(disc->OverlapPoint({4.5f, 4}));
    EXPECT_FALSE(disc->OverlapPoint({3.1f, 3.1f}));  // inside the box, outside the disc
}

TEST_F(ColliderTest, AConcavePolygonLeavesItsNotchOpen) {
    // An L: the top-right quarter of the 2 x 2 square is empty.
    Entity* e = scene.CreateEntity("L");
    auto* l = e->AddComponent<PolygonCollider>(
        std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(l->InWorld());
    EXPECT_TRUE(l->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(l->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(l->OverlapPoint({1.5f, 1.5f}));
    RaycastHit hit = Physics::Raycast({1.5f, 5}, {0, -1}, 10);
    EXPECT_EQ(hit.collider, l);
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    Collider* found[4] = {};
    // The circle covers the whole L. However many pieces the concave outline is split into, its
    // collider may take only one of the four slots.
    EXPECT_EQ(Physics::OverlapCircleAll({1, 1}, 3, Physics::AllLayers, found), 1);  // once
}

}  // namespace
}  // namespace engine::testing
