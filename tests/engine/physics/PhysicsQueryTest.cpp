/*
 * Checks the static ray and circle queries of Physics, and its layer names and masks, against a
 * fixed row of boxes on the x axis. The fixture builds the row anew for each test, and the queries
 * run straight after it, without a single frame being stepped. Expected results follow from the
 * box faces, half a unit either side of each position. Results go into buffers the caller owns,
 * whose size caps the count returned.
 */
#include "engine/physics/Physics.h"

#include <limits>

#include "PhysicsTestScene.h"

namespace engine::testing {
namespace {

class PhysicsQueryTest : public PhysicsTest {
protected:
    // The base SetUp comes first: it resets the layers, which would wipe names set earlier, and
    // adds the world. The names must be set before Post runs, because it turns a layer name into
    // its number.
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::SetLayerNames({"Default", "Enemy", "Shield", "Powerup"});
        // Posts along +x at 2, 4, 6, 8 (unit boxes, so their near faces are at 1.5, 3.5, ...).
        Post("Enemy1", 2, "Enemy");
        Post("Shield", 4, "Shield");
        Post("Enemy2", 6, "Enemy");
        Post("Far", 8, "Default");
        // Fills the gap from 2.5 to 3.5 between Enemy1 and Shield. Being a trigger, it stays out
        // of queries that do not ask for triggers.
        Entity* pickup = Post("Pickup", 3, "Powerup");
        pickup->GetComponent<Collider>()->SetIsTrigger(true);
    }

    Entity* Post(const std::string& name, float x, const char* layer) {
        Entity* e = scene.CreateEntity(name, nullptr, false);
        e->SetPosition({x, 0});
        e->SetLayer(Physics::NameToLayer(layer));
        e->AddComponent<BoxCollider>(Vec2{1, 1});
        e->SetActive(true);
        return e;
    }

    std::vector<std::string> Names(std::span<const RaycastHit> hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits) names.push_back(h.collider->GetEntity().Name());
        return names;
    }
};

TEST_F(PhysicsQueryTest, RayCastAllSortsNearestFirstFiltersAndCaps) {
    struct Case {
        const char* what;
        LayerMask mask;
        bool triggers;
        std::size_t cap;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"everything solid", Physics::AllLayers, false, 10, {"Enemy1", "Shield", "Enemy2", "Far"}},
        {"capped", Physics::AllLayers, false, 2, {"Enemy1", "Shield"}},
        {"by layer", Physics::LayerMaskOf("Enemy"), false, 10, {"Enemy1", "Enemy2"}},
        {"triggers asked for",
         Physics::LayerMaskOf("Shield", "Enemy", "Powerup"),
         true,
         10,
         {"Enemy1", "Pickup", "Shield", "Enemy2"}},
        {"triggers not asked for", Physics::LayerMaskOf("Powerup"), false, 10, {}},
        {"no layers", 0, true, 10, {}},
    };
    for (const Case& c : cases) {
        std::vector<RaycastHit> buffer(c.cap);
        const int n = Physics::RayCastAll({0, 0}, {1, 0}, 20, c.mask, buffer, c.triggers);
        // Only the first n slots hold hits, and Names dereferences the collider of each entry it
        // is given.
        EXPECT_EQ(Names(std::span(buffer.data(), static_cast<std::size_t>(n))), c.expected)
            << c.what;
    }
}

TEST_F(PhysicsQueryTest, HitsCarryPointNormalDistanceAndFraction) {
    RaycastHit hits[4];
    ASSERT_EQ(Physics::RayCastAll({0, 0}, {2, 0}, 10, Physics::AllLayers, hits), 4);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);  // a direction of any length is a direction
    // The fraction is the distance over the ray's length, 1.5 / 10; the direction's own length of
    // 2 does not enter into it.
    EXPECT_NEAR(hits[0].fraction, 0.15f, 1e-5f);
    for (int i = 1; i < 4; ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderHitsItFirst) {
    RaycastHit hits[3];
    // The ray starts in the middle of Enemy1 and ends at x = 5, short of Enemy2's near face at
    // 5.5, so two hits remain.
    ASSERT_EQ(Physics::RayCastAll({2, 0}, {1, 0}, 3, Physics::AllLayers, hits), 2);
    EXPECT_EQ(hits[0].collider->GetEntity().Name(), "Enemy1");
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
    EXPECT_EQ(hits[1].collider->GetEntity().Name(), "Shield");
}

TEST_F(PhysicsQueryTest, RaycastGivesTheNearestOrNothing) {
    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 20, Physics::LayerMaskOf("Shield"))
                  .collider->GetEntity()
                  .Name(),
              "Shield");
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 1));    // too short
    EXPECT_FALSE(Physics::Raycast({0, 0}, {-1, 0}, 20));  // wrong way
}

TEST_F(PhysicsQueryTest, BadRaysHitNothingAndLongOnesAreCut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    RaycastHit hits[4];
    EXPECT_EQ(Physics::RayCastAll({nan, 0}, {1, 0}, 20, Physics::AllLayers, hits), 0);
    EXPECT_EQ(Physics::RayCastAll({0, 0}, {0, nan}, 20, Physics::AllLayers, hits), 0);
    EXPECT_EQ(Physics::RayCastAll({0, 0}, {0, 0}, 20, Physics::AllLayers, hits), 0);
    EXPECT_EQ(Physics::RayCastAll({0, 0}, {1, 0}, -5, Physics::AllLayers, hits), 0);
    // An infinite length is cut to a finite one, not refused like the bad values above, so the
    // four solid posts are still found.
    EXPECT_EQ(Physics::RayCastAll({0, 0}, {1, 0}, inf, Physics::AllLayers, hits), 4);
    EXPECT_EQ(Physics::RayCastAll({0, 0}, {1, 0}, 20, Physics::AllLayers, {}), 0);
}

TEST_F(PhysicsQueryTest, OverlapCircleFindsOneColliderByLayer) {
    struct Case {
        Vec2 point;
        float radius;
        LayerMask mask;
        const char* expected;  // null: none
    };
    // At y = 2, radius 1.6 reaches down to 0.4, inside the box, while 1.4 stops at 0.6. The circle
    // at x = 4.6 spans 4.1 .. 5.1, which meets Shield (up to 4.5) but not Enemy2 (from 5.5).
    const Case cases[] = {
        {{2, 2}, 1.6f, Physics::AllLayers, "Enemy1"},
        {{2, 2}, 1.4f, Physics::AllLayers, nullptr},  // the box top is at 0.5
        {{4.6f, 0}, 0.5f, Physics::LayerMaskOf("Enemy"), nullptr},
        {{4.6f, 0}, 0.5f, Physics::LayerMaskOf("Shield"), "Shield"},
        {{3, 0}, 0.1f, Physics::AllLayers, nullptr},  // only the pickup trigger is there
        {{0, 0}, -1, Physics::AllLayers, nullptr},
    };
    for (const Case& c : cases) {
        Collider* found = Physics::OverlapCircle(c.point, c.radius, c.mask);
        const std::string name = found ? found->GetEntity().Name() : "none";
        EXPECT_EQ(name, c.expected ? c.expected : "none")
            << c.point.x << "," << c.point.y << " r " << c.radius;
    }
    EXPECT_EQ(Physics::OverlapCircle({3, 0}, 0.1f, Physics::AllLayers, true)->GetEntity().Name(),
              "Pickup");
}

TEST_F(PhysicsQueryTest, OverlapCircleAllFillsTheBufferOnce) {
    Collider* found[8];
    // The circle spans x 1.4 .. 6.6, which takes in Enemy1, Shield and Enemy2 but not Far, whose
    // near face is at 7.5. Pickup lies inside too but is left out as a trigger.
    EXPECT_EQ(Physics::OverlapCircleAll({4, 0}, 2.6f, Physics::AllLayers, found), 3);
    Collider* two[2];
    EXPECT_EQ(Physics::OverlapCircleAll({4, 0}, 2.6f, Physics::AllLayers, two), 2);
}

TEST_F(PhysicsQueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(Physics::NameToLayer("Shield"), 2);
    EXPECT_EQ(Physics::NameToLayer("Nope"), -1);
    EXPECT_EQ(Physics::LayerToName(3), "Powerup");
    EXPECT_EQ(Physics::LayerToName(12), "");
    // Enemy is layer 1 and Powerup layer 3, so bits 1 and 3 are set; the unknown name adds no bit.
    EXPECT_EQ(Physics::LayerMaskOf("Enemy", std::string("Powerup"), "Nope"), 0b1010u);
    Physics::IgnoreLayerCollision(1, 2);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 1));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 1));
    Physics::IgnoreLayerCollision(1, 99);  // refused, logged
    EXPECT_EQ(Physics::CollisionMaskOf(1) & 0b100, 0);
}

// Uses no fixture, so the scene has no PhysicsWorld. The queries take no world argument and must
// still answer with empty results.
TEST(PhysicsWithoutAWorld, QueriesFindNothing) {
    Scene scene;
    RaycastHit hits[2];
    EXPECT_EQ(Physics::RayCastAll({0, 0}, {1, 0}, 10, Physics::AllLayers, hits), 0);
    EXPECT_EQ(Physics::OverlapCircle({0, 0}, 10), nullptr);
    EXPECT_EQ(Physics::Gravity(), (Vec2{}));
}

}  // namespace
}  // namespace engine::testing
