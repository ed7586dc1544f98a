// An entity's component look-up and its transform stamp, which the physics sync relies on.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Round derives from Shape, so a look-up for Shape may be answered by a Round, while Label answers
// neither.
struct Shape : Component {};
struct Round : Shape {};
struct Label : Component {};

TEST(EntityTest, GetComponentAnswersAnewAsComponentsComeAndGo) {
    Scene scene;
    Entity* e = scene.CreateEntity("e");
    EXPECT_EQ(e->GetComponent<Shape>(), nullptr);
    auto* first = e->AddComponent<Round>();
    EXPECT_EQ(e->GetComponent<Shape>(), first) << "a look-up that found nothing is not kept";
    EXPECT_EQ(e->GetComponent<Label>(), nullptr);
    auto* second = e->AddComponent<Shape>();
    EXPECT_EQ(e->GetComponent<Shape>(), first) << "still the first of its kind";
    EXPECT_EQ(e->GetComponent<Round>(), first);

    scene.Destroy(first);
    EXPECT_EQ(e->GetComponent<Shape>(), first) << "until the end of the frame";
    scene.Frame(1.0 / 60);
    // With the Round gone the look-up has to move on to the next Shape, so an answer remembered
    // from before the frame must not survive it.
    EXPECT_EQ(e->GetComponent<Shape>(), second);
    EXPECT_EQ(e->GetComponent<Round>(), nullptr);

    auto* label = e->AddComponent<Label>();
    EXPECT_EQ(e->GetComponent<Label>(), label);
    scene.Destroy(e);
    scene.Frame(1.0 / 60);
}

// Kept outside the component because the Peeker is already freed when the test reads the result.
Shape* seenWhileDestroying = nullptr;

TEST(EntityTest, GetComponentSkipsComponentsBeingDestroyed) {
    struct Peeker : Component {
        void OnDestroy() override { seenWhileDestroying = GetEntity().GetComponent<Shape>(); }
    };
    Scene scene;
    Entity* e = scene.CreateEntity("e");
    e->AddComponent<Shape>();
    // Added after the Shape, so its OnDestroy runs second, when the Shape is on its way out but
    // was the remembered answer.
    e->AddComponent<Peeker>();
    ASSERT_NE(e->GetComponent<Shape>(), nullptr);  // the answer is kept from here on
    // Any non-null value serves here and it is never dereferenced; finding null afterwards proves
    // that the hook ran and found no Shape.
    seenWhileDestroying = reinterpret_cast<Shape*>(e);
    scene.Destroy(e);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(seenWhileDestroying, nullptr) << "the shape's OnDestroy had already run";
}

TEST(EntityTest, TransformStampMarksGameMovesNotTheSimulationsWriteBack) {
    Scene scene;
    Entity* parent = scene.CreateEntity("parent");
    Entity* child = scene.CreateEntity("child", parent);
    parent->SetPosition({0, 0, 2});
    parent->SetLocalScale({1, 1, 3});
    child->SetLocalPosition({0, 0, -1});  // drawn in front of the parent: depth 2 - 3 = -1
    const auto before = child->TransformStamp();

    child->SetPlacementFromSimulation({3, 4}, 30);
    // The simulation's placement changes position and rotation but not the stamp, so comparing
    // stamps does not mistake its result for a move made by the game.
    EXPECT_EQ(child->TransformStamp(), before);
    EXPECT_NEAR(child->Position().x, 3, 1e-5f);
    EXPECT_NEAR(child->Position().y, 4, 1e-5f);
    EXPECT_NEAR(child->Position().z, -1, 1e-5f) << "the simulation keeps the world depth";
    EXPECT_NEAR(child->Rotation(), 30, 1e-4f);

    parent->SetPosition({1, 0, 0});
    const auto afterParent = child->TransformStamp();
    EXPECT_NE(afterParent, before) << "a parent's move moves the child";
    child->SetLocalScale({2, 2, 1});
    // Compared with the stamp taken after the parent's move, so the scale change has to alter it
    // once more by itself.
    EXPECT_NE(child->TransformStamp(), afterParent);
}

}  // namespace
