/*
 * Checks when a Handle stops answering: once its object has been destroyed at the end of a frame,
 * or once its entity's tree has been renewed. Renewal leaves the entities and components usable
 * through plain pointers but raises their generation, so handles taken earlier read empty while
 * those taken afterwards work.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Part : Component {};

TEST(HandleTest, ReadsEmptyOnceItsObjectIsDestroyedAtTheEndOfTheFrame) {
    Scene scene;
    Entity* e = scene.CreateEntity("thing");
    Handle<Entity> entity = e;
    Handle<Part> part = e->AddComponent<Part>();
    scene.Destroy(e);
    EXPECT_TRUE(entity) << "destruction waits for the end of the frame";
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(entity);
    EXPECT_FALSE(part);
    EXPECT_EQ(part.Get(), nullptr);
}

TEST(HandleTest, ARenewedTreeIsANewObjectForEveryOldHandleButNotForNewOnes) {
    Scene scene;
    Entity* root = scene.CreateEntity("enemy");
    Entity* head = scene.CreateEntity("Head", root);
    Handle<Entity> oldRoot = root;
    Handle<Part> oldHead = head->AddComponent<Part>();
    Handle<Component> asBase = oldHead;  // a converted handle keeps the generation it saw

    root->RenewTree();
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldHead) << "children and their components are renewed with the root";
    EXPECT_FALSE(asBase);
    // Both handles refer to the same component, yet they differ because the generation is part of
    // the comparison.
    EXPECT_FALSE(oldHead == Handle<Part>(head->GetComponent<Part>()));

    Handle<Part> fresh = head->GetComponent<Part>();
    EXPECT_EQ(fresh.Get(), head->GetComponent<Part>());
    Handle<Part> copy = fresh;
    EXPECT_TRUE(copy);
    EXPECT_EQ(head->Generation(), 1u);
}

}  // namespace
