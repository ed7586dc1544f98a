#pragma once
// The combat scene with kunai: the effect templates of CombatFixture, a kunai template of each
// kind (a trigger on a weightless body, as the game builds them), a camera whose view decides
// what is off screen, and stand-in enemies from the pool with a body, a head and, if asked, a
// shield in front.
#include <string>

#include "CombatFixture.h"
#include "StandInEnemy.h"
#include "engine/audio/AudioBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/MainCam.h"
#include "game/combat/Bomb.h"
#include "game/combat/Ghost.h"
#include "game/combat/Needle.h"
#include "game/combat/Projectiles.h"
#include "game/enemy/HealthBar.h"

namespace combattest {

class ProjectileFixture : public CombatFixture {
protected:
    static constexpr float KunaiSpeed = 60;  // one unit a physics step

    ProjectileFixture() {
        engine::Screen::Reset();  // 1600 x 900: the camera sees 62 x 35 units
        engine::Entity* eye = scene.CreateEntity("camera", nullptr, false);
        eye->SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->IsMain = true;
        eye->AddComponent<MainCam>();
        eye->SetActive(true);

        kunai = Register<Projectiles>("Test/Kunai");
        needle = Register<Needle>("Test/Needle");
        bomb = Register<Bomb>("Test/Bomb");
        ghost = Register<Ghost>("Test/Ghost");
        enemyTemplate = scene.RegisterTemplate("Test/Enemy",
                                               [this](engine::Entity& root) { BuildEnemy(root); });
        shieldedTemplate =
            scene.RegisterTemplate("Test/ShieldedEnemy", [this](engine::Entity& root) {
                BuildEnemy(root);
                Part(root, "Shield", "Shield", {-1.2f, 0.5f}, {0.3f, 3});
            });
        Frames(10);  // the camera measures its view
        engine::AudioBus::BeginFrame();
    }
    ~ProjectileFixture() override { engine::AudioBus::Shutdown(); }

    template <class Kind>
    engine::Template* Register(const char* path) {
        return scene.RegisterTemplate(path, [](engine::Entity& root) {
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetGravityScale(0);
            auto* reach = root.AddComponent<engine::BoxCollider>(engine::Vec2{0.4f, 1.2f});
            reach->SetIsTrigger(true);
            MonoCache::AddTo<Kind>(root);
        });
    }

    static engine::Entity* Part(engine::Entity& root, const char* name, const char* tag,
                                engine::Vec2 at, engine::Vec2 size) {
        engine::Entity* part = root.GetScene().CreateEntity(name, &root, true);
        part->SetTag(tag);
        part->SetLocalPosition(engine::Vec3(at));
        part->AddComponent<engine::BoxCollider>(size);
        return part;
    }

    static void BuildEnemy(engine::Entity& root) {
        root.SetTag("Enemy");
        root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
        Part(root, "Body", "Enemy", {0, 0}, {1, 2});
        Part(root, "Head", "Enemy", {0, 1.5f}, {0.8f, 0.8f});
        engine::Entity* bar = root.GetScene().CreateEntity("HealthBar", &root, true);
        bar->SetLocalPosition({0, 2.5f, 0});
        bar->AddComponent<HealthBar>();
        MonoCache::AddTo<StandInEnemy>(root);
    }

    StandInEnemy* EnemyAt(engine::Vec2 at, bool shielded = false, int health = 27) {
        auto* e = Cacher::Inst->Reuse<StandInEnemy>(shielded ? shieldedTemplate : enemyTemplate,
                                                    engine::Vec3(at), 0, nullptr);
        e->StartHealth = health;
        e->HealthBar->Setup(health);
        return e;
    }

    /// A projectile of `tpl` from `from`, thrown at `to` as the hero throws (damage 50).
    Projectiles* Throw(engine::Template* tpl, engine::Vec2 from, engine::Vec2 to,
                       const char* tag = "Enemy", float damage = 50) {
        Projectiles* p = Projectiles::Take(tpl, from);
        EXPECT_NE(p, nullptr);
        p->SetTag(tag)->SetSpeed(KunaiSpeed)->SetDamage(damage);
        p->Throw(to);
        return p;
    }

    static int Posted(std::string_view name) {
        int n = 0;
        for (std::string_view posted : engine::AudioBus::PostedThisFrame()) n += posted == name;
        return n;
    }
    /// Slash marks showing now.
    int MarksShown() const {
        int n = 0;
        if (const auto* marks = Cacher::Inst->InstancesOf(DamageSing::GetTemplate()))
            for (const MonoCache* m : *marks) n += m->GetEntity().ActiveSelf() ? 1 : 0;
        return n;
    }

    engine::Template* kunai = nullptr;
    engine::Template* needle = nullptr;
    engine::Template* bomb = nullptr;
    engine::Template* ghost = nullptr;
    engine::Template* enemyTemplate = nullptr;
    engine::Template* shieldedTemplate = nullptr;
};

}  // namespace combattest
