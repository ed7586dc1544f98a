/*
 * Builds a Scene by hand and checks how templates, parented transforms and resources behave. A
 * template is a prototype filled in by its callback and then copied, a child's world transform is
 * worked out through its parent, and resources are looked up by path and type.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Marker : Component {
    int Setting = 0;
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(TemplateTest, PrototypeIsInspectableAndNeverWakes) {
    Scene scene;
    // The counter is static and so outlives any one scene; without this reset the counts below
    // would depend on what ran earlier.
    Marker::awakes = 0;
    Template* tpl = scene.RegisterTemplate("Things/Marker", [](Entity& root) {
        root.AddComponent<Marker>()->Setting = 7;
        root.GetScene().CreateEntity("part", &root);
    });
    ASSERT_EQ(scene.FindTemplate("Things/Marker"), tpl);
    EXPECT_EQ(tpl->Inspect<Marker>()->Setting, 7);
    EXPECT_EQ(Marker::awakes, 0);
    EXPECT_EQ(scene.Find("Marker"), nullptr) << "prototypes are invisible to Find";

    Entity* a = scene.Instantiate(*tpl, {3, 4, 0}, 90);
    EXPECT_EQ(Marker::awakes, 1);
    EXPECT_EQ(a->Name(), "Marker");
    EXPECT_EQ(a->Position(), (Vec3{3, 4, 0}));
    EXPECT_TRUE(a->FindChild("part"));
    Entity* b = scene.Instantiate(*a, {0, 0, 0}, 0);
    EXPECT_EQ(b->SourceTemplate(), tpl) << "instantiating an instance uses its template";
    EXPECT_EQ(tpl->InstanceCount(), 2);
}

TEST(TemplateTest, WorldTransformFollowsParents) {
    Scene scene;
    Entity* p = scene.CreateEntity("p");
    p->SetPosition({10, 0, 0});
    p->SetRotation(90);
    p->SetLocalScale({2, 2, 1});
    Entity* c = scene.CreateEntity("c", p);
    c->SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and
    // shifts by the parent's (10, 0) to (10, 2).
    EXPECT_NEAR(c->Position().x, 10, 1e-5);
    EXPECT_NEAR(c->Position().y, 2, 1e-5);
    c->SetPosition({5, 5, 0});
    EXPECT_NEAR(c->Position().x, 5, 1e-5);
    EXPECT_NEAR(c->Position().y, 5, 1e-5);
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->Position().x, 5, 1e-5);
    // The child's own scale was 1 under a parent of scale 2, so with no parent it must become 2 to
    // look the same.
    EXPECT_NEAR(c->LocalScale().x, 2, 1e-5) << "keeps its world scale";
}

TEST(TemplateTest, ResourcesByPathAndFolder) {
    Scene scene;
    int a = 1, b = 2, c = 3;
    scene.RegisterResource<int>("sprites/hills/b", &b);
    scene.RegisterResource<int>("sprites/hills/a", &a);
    scene.RegisterResource<int>("sprites/sky", &c);
    EXPECT_EQ(scene.LoadResource<int>("sprites/sky"), &c);
    EXPECT_EQ(scene.LoadResource<float>("sprites/sky"), nullptr);
    auto hills = scene.LoadAllResources<int>("sprites/hills");
    ASSERT_EQ(hills.size(), 2u);
    // b was registered first, so a in front shows that the result does not follow the order of
    // registration.
    EXPECT_EQ(hills[0], &a);
    EXPECT_TRUE(scene.LoadAllResources<int>("sprites/none").empty());
}

}  // namespace
