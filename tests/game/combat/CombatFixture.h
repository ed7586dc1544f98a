#pragma once
// A small scene for the combat effects: the pool, a physics world, the three effect templates
// built as the game builds them (a 2-unit disc with a trigger, a beam, a mark), and stand-in
// enemies that write down the hits they take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BeamRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/DamageSing.h"
#include "game/combat/RayBlaster.h"
#include "game/core/IActor.h"
#include "game/persistence/Cacher.h"

namespace combattest {

struct Hit {
    float Damage;
    DamageType Type;
    DamageSpot Spot;
};

/// An enemy stand-in: takes every hit (or none) and remembers them.
struct Dummy : engine::Component, IActor {
    bool Accepts = true;
    std::vector<Hit> Hits;
    bool TakeDamage(float damage, DamageType type, DamageSpot spot) override {
        Hits.push_back({damage, type, spot});
        return Accepts;
    }
};

class CombatFixture : public ::testing::Test {
protected:
    static constexpr float DiscWidth = 2;
    inline static const std::vector<std::string> EnemyTags{"Enemy"};

    CombatFixture() {
        engine::Physics::ResetLayers();
        scene.AddSystem<engine::PhysicsWorld>();
        savedGravity = engine::Physics::Gravity();
        engine::Physics::SetGravity({0, 0});
        disc = engine::Sprite::Plain("combat/disc", {DiscWidth, DiscWidth});
        mark = engine::Sprite::Plain("combat/mark", {1, 1});
        engine::Entity* pool = scene.CreateEntity("Cacher", nullptr, false);
        pool->AddComponent<Cacher>();
        pool->SetActive(true);
        scene.RegisterTemplate(BombBlaster::TypeName, [this](engine::Entity& root) {
            auto* sr = root.AddComponent<engine::SpriteRenderer>();
            sr->Sprite = disc.get();
            root.AddComponent<engine::Rigidbody>()->SetGravityScale(0);
            root.AddComponent<engine::CircleCollider>(DiscWidth / 2)->SetIsTrigger(true);
            MonoCache::AddTo<BombBlaster>(root);
        });
        scene.RegisterTemplate(RayBlaster::TypeName, [](engine::Entity& root) {
            auto* beam = root.AddComponent<engine::BeamRenderer>();
            MonoCache::AddTo<RayBlaster>(root)->Renderer = beam;
        });
        scene.RegisterTemplate(DamageSing::TypeName, [this](engine::Entity& root) {
            auto* sr = root.AddComponent<engine::SpriteRenderer>();
            sr->Sprite = mark.get();
            MonoCache::AddTo<DamageSing>(root)->Sr = sr;
        });
        Frames(1);
    }
    ~CombatFixture() override {
        engine::Physics::SetGravity(savedGravity);
        engine::Physics::ResetLayers();
    }

    void Frames(int n, double step = 1.0 / 60) {
        for (int i = 0; i < n; ++i) scene.Frame(step);
    }
    /// Frames until `seconds` of game time have passed.
    void Seconds(double seconds, double step = 1.0 / 60) {
        const double end = engine::Time::NowPrecise() + seconds - 1e-9;
        while (engine::Time::NowPrecise() < end) scene.Frame(step);
    }

    /// An enemy at `pos` with one collider per offset (each on its own child), tagged `tag`,
    /// on a dynamic body of mass 2 unless `withBody` is false.
    Dummy* Enemy(engine::Vec2 pos, std::vector<engine::Vec2> colliderOffsets = {{0, 0}},
                 bool withBody = true, const std::string& tag = "Enemy") {
        engine::Entity* root = scene.CreateEntity("enemy", nullptr, false);
        root->SetPosition(engine::Vec3(pos));
        root->SetTag(tag);
        if (withBody) {
            auto* body = root->AddComponent<engine::Rigidbody>();
            body->SetMass(2);
            body->SetGravityScale(0);
        }
        auto* dummy = root->AddComponent<Dummy>();
        for (engine::Vec2 offset : colliderOffsets) {
            engine::Entity* part = scene.CreateEntity("part", root);
            part->SetLocalPosition(engine::Vec3(offset));
            part->SetTag(tag);
            part->AddComponent<engine::CircleCollider>(0.5f);
        }
        root->SetActive(true);
        return dummy;
    }
    static engine::Rigidbody& Body(Dummy* d) {
        return *d->GetEntity().GetComponent<engine::Rigidbody>();
    }

    // The pictures outlive the scene whose renderers point at them.
    std::unique_ptr<engine::Sprite> disc;
    std::unique_ptr<engine::Sprite> mark;
    engine::Vec2 savedGravity;
    engine::Scene scene;
};

}  // namespace combattest
