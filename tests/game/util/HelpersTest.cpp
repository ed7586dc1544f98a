/*
 * Checks small helpers for vectors, containers, components and entities. The vector and container
 * tests call static functions on local values, while TreeTest gives the others a fresh tree of
 * four entities for each test. Where a result depends on destruction or on elapsed time, the test
 * steps the scene by sixtieths of a second before looking.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/util/ComponentHelper.h"
#include "game/util/ContainerHelper.h"
#include "game/util/EntityHelper.h"
#include "game/util/VectorHelper.h"

using namespace Zindles;

namespace {

struct Marker : engine::Component {
    int Id = 0;
};
struct Host : engine::Component {};

TEST(VectorHelperTest, RotatesCounterClockwiseAndMeasures) {
    struct Case {
        engine::Vec2 v;
        float degrees;
        engine::Vec2 want;
    };
    // The quarter turns in both directions pin the sign of the angle, and the full turn must give
    // the vector back within rounding error.
    for (const Case& c : {Case{{1, 0}, 90, {0, 1}}, Case{{1, 0}, -90, {0, -1}},
                          Case{{0, 2}, 180, {0, -2}}, Case{{1, 1}, 360, {1, 1}}}) {
        const engine::Vec2 got = VectorHelper::Rotate(c.v, c.degrees);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.degrees;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.degrees;
    }
    EXPECT_FLOAT_EQ(VectorHelper::Distance(engine::Vec2{0, 0}, engine::Vec2{3, 4}), 5);
    EXPECT_FLOAT_EQ(VectorHelper::Distance(engine::Vec3{1, 2, 2}, engine::Vec3{0, 0, 0}), 3);
}

TEST(ContainerHelperTest, GetGetOrCreateAndAddIfNotNull) {
    std::map<std::string, int> counts{{"a", 3}};
    EXPECT_EQ(ContainerHelper::Get(counts, "a", 7), 3);
    EXPECT_EQ(ContainerHelper::Get(counts, "b", 7), 7);
    EXPECT_EQ(counts.count("b"), 0u) << "Get stores nothing";

    std::unordered_map<int, std::vector<int>> lists;
    std::vector<int>& made = ContainerHelper::GetOrCreate(lists, 4);
    EXPECT_TRUE(made.empty());
    // Written through the returned reference, so the 9 found in the map below proves that
    // GetOrCreate hands out the stored element and not a copy.
    made.push_back(9);
    EXPECT_EQ(&ContainerHelper::GetOrCreate(lists, 4), &made) << "the second call finds it";
    EXPECT_EQ(lists.at(4), std::vector<int>{9});

    int x = 1;
    std::vector<int*> ptrs;
    ContainerHelper::AddIfNotNull(ptrs, &x);
    ContainerHelper::AddIfNotNull(ptrs, static_cast<int*>(nullptr));
    std::vector<std::shared_ptr<int>> shared;
    ContainerHelper::AddIfNotNull(shared, std::shared_ptr<int>());
    EXPECT_EQ(ptrs, std::vector<int*>{&x});
    EXPECT_TRUE(shared.empty());
}

// The tree is root over mid and sibling, with leaf under mid. The sibling's entity name is "twin",
// which the name search relies on.
class TreeTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Entity* root = scene.CreateEntity("root");
    engine::Entity* mid = scene.CreateEntity("mid", root);
    engine::Entity* leaf = scene.CreateEntity("leaf", mid);
    engine::Entity* sibling = scene.CreateEntity("twin", root);
};

TEST_F(TreeTest, ComponentInParentOrSelfPrefersActiveNearestThenOwn) {
    auto* own = leaf->AddComponent<Marker>();
    own->Id = 1;
    auto* up = root->AddComponent<Marker>();
    up->Id = 2;
    auto* asker = leaf->AddComponent<Host>();
    EXPECT_EQ(ComponentHelper::GetComponentInParentOrSelf<Marker>(*asker), own);
    // With the nearer marker destroyed and a frame run, the search from leaf has to climb past mid
    // to the one on root.
    scene.Destroy(own);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(ComponentHelper::GetComponentInParentOrSelf<Marker>(*asker), up);

    auto* mark = leaf->AddComponent<Marker>();
    mid->SetActive(false);  // the leaf is now inactive in the hierarchy
    EXPECT_EQ(ComponentHelper::GetComponentInParentOrSelf<Marker>(*asker), up)
        << "inactive entities are passed over";
    // Switching off root leaves no active entity on the path from leaf upwards, so root's marker
    // no longer counts and the fallback to the asker's own entity is reached.
    root->SetActive(false);
    EXPECT_EQ(ComponentHelper::GetComponentInParentOrSelf<Marker>(*asker), mark)
        << "nothing active: its own, active or not";
    scene.Destroy(mark);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(ComponentHelper::GetComponentInParentOrSelf<Marker>(*asker), nullptr);
}

TEST_F(TreeTest, FindObjectSearchesDepthFirstIncludingInactive) {
    // This second "twin" lies deeper than the sibling and is inactive. A breadth-first search
    // would return the sibling, and one that skipped inactive entities would too.
    engine::Entity* hidden = scene.CreateEntity("twin", leaf, false);
    EXPECT_EQ(EntityHelper::FindObject(root, "root"), root);
    EXPECT_EQ(EntityHelper::FindObject(root, "twin"), hidden) << "depth first: mid's line first";
    EXPECT_EQ(EntityHelper::FindObject(sibling, "twin"), sibling);
    EXPECT_EQ(EntityHelper::FindObject(root, "Twin"), nullptr) << "case-sensitive";
    EXPECT_EQ(EntityHelper::FindObject(nullptr, "root"), nullptr);
}

TEST_F(TreeTest, DisableLaterWaitsRealTime) {
    auto* host = mid->AddComponent<Host>();
    // Scale 0 stops game time, so only a delay counted in real time can run out. 0.5 s is 30
    // frames: the entity is still on after 29 and off after the 30th. The scale is global, hence
    // the reset to 1 at the end.
    engine::Time::SetScale(0);
    ComponentHelper::DisableLater(*host, 0.5f);
    for (int i = 0; i < 29; ++i) scene.Frame(1.0 / 60);
    EXPECT_TRUE(mid->ActiveSelf());
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(mid->ActiveSelf());
    EXPECT_TRUE(root->ActiveSelf());
    engine::Time::SetScale(1);
}

}  // namespace
