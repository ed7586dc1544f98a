#pragma once
// A small scene with a physics world, and a component that writes down every contact callback
// its entity receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::testing {

/// Records "enter Ground" / "exit Ground" (solid) and "trigger-enter Zone" / "trigger-exit Zone".
struct ContactLog : Component {
    std::vector<std::string> Events;
    Collision LastCollision;
    std::function<void(const Collision&)> OnEnter;  // extra work inside the callback

    void OnCollisionEnter(const Collision& c) override {
        Events.push_back("enter " + c.collider->GetEntity().Name());
        LastCollision = c;
        if (OnEnter) OnEnter(c);
    }
    void OnCollisionExit(const Collision& c) override {
        Events.push_back("exit " + c.collider->GetEntity().Name());
    }
    void OnTriggerEnter(Collider& other) override {
        Events.push_back("trigger-enter " + other.GetEntity().Name());
    }
    void OnTriggerExit(Collider& other) override {
        Events.push_back("trigger-exit " + other.GetEntity().Name());
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(Events.begin(), Events.end(), event));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics::ResetLayers();
        world = scene.AddSystem<PhysicsWorld>();
    }
    void TearDown() override { Physics::ResetLayers(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }

    /// Scenery: a box collider with no body of its own.
    Entity* Ground(const std::string& name, Vec2 position, Vec2 size, int layer = 0) {
        Entity* e = scene.CreateEntity(name, nullptr, false);
        e->SetPosition(position);
        e->SetLayer(layer);
        e->AddComponent<BoxCollider>(size);
        e->SetActive(true);
        return e;
    }

    /// A dynamic unit box with a contact log.
    Entity* Crate(const std::string& name, Vec2 position, int layer = 0) {
        Entity* e = scene.CreateEntity(name, nullptr, false);
        e->SetPosition(position);
        e->SetLayer(layer);
        e->AddComponent<Rigidbody>();
        e->AddComponent<BoxCollider>(Vec2{1, 1});
        e->AddComponent<ContactLog>();
        e->SetActive(true);
        return e;
    }

    static ContactLog& Log(Entity* e) { return *e->GetComponent<ContactLog>(); }
    static Rigidbody& Body(Entity* e) { return *e->GetComponent<Rigidbody>(); }

    Scene scene;
    PhysicsWorld* world = nullptr;
};

}  // namespace engine::testing
