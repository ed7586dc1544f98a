#pragma once
// The enemies' world as the running game loads it: every sprite and animation under assets/,
// the physics layers and the real enemy and platform templates, on a long flat ground, with the
// pool, the play controller, the level, the combo counter and the skills in place (and the hero
// when a test asks for it), in a scratch data folder of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/CombatContent.h"
#include "game/hero/HeroFixture.h"
#include "content/EnemyContent.h"
#include "content/FireflyContent.h"
#include "content/HeroContent.h"
#include "content/Layers.h"
#include "content/WorldContent.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/SpriteLibrary.h"
#include "game/combat/ComboCounter.h"
#include "game/core/GameplayManager.h"
#include "game/core/IActor.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemySpore.h"
#include "game/enemy/HealthBar.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/skills/Skills.h"
#include "game/world/Level.h"

/// Something the enemies can strike that keeps count instead of losing lives.
class Target : public engine::Component, public IActor {
public:
    bool TakeDamage(float damage, DamageType type, DamageSpot) override {
        Blows.push_back({damage, type});
        return true;
    }
    struct Blow {
        float Damage;
        DamageType Type;
    };
    std::vector<Blow> Blows;
};

/// Counts what the enemies' two class-wide events report, in order.
class EventLog {
public:
    EventLog() {
        damaged = enemy::Enemy::OnAnyDamaged().SubscribeScoped([this](enemy::Enemy& e) {
            Seen.push_back({"damaged", &e, e.DamagedAmount});
        });
        killed = enemy::Enemy::OnAnyKilled().SubscribeScoped([this](enemy::Enemy& e) {
            Seen.push_back({"killed", &e, e.DamagedAmount});
        });
    }
    struct Entry {
        std::string What;
        enemy::Enemy* Who;
        float Amount;
    };
    std::vector<Entry> Seen;

private:
    engine::Subscription damaged, killed;
};

class EnemyFixture : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Random::Seed(7);
        content::RegisterEnemyTemplates(scene);
        content::RegisterWorldTemplates(scene);
    }

    /// The single instances and a ground from x = -1000 to 1000 with its top at y = 0; the
    /// hero too when asked. Settles for one frame.
    void Build(bool withHero = false) {
        std::vector<engine::Entity*> built;
        built.push_back(Single<Cacher>("Cacher"));
        built.push_back(Single<GameplayManager>("GameplayManager"));
        built.push_back(Single<Level>("Level"));
        built.push_back(Single<ComboCounter>("ComboCounter"));
        built.push_back(Single<Skills>("Skills"));
        engine::Entity* ground = scene.CreateEntity("Ground", nullptr, false);
        ground->SetLayer(content::Layer::Ground);
        ground->SetTag("Ground");
        ground->SetPosition({0, -2, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({2000, 4});
        built.push_back(ground);
        if (withHero) built.push_back(content::BuildHero(scene));
        for (engine::Entity* e : built) e->SetActive(true);
        gm = GameplayManager::Inst;
        Frames(1);
    }
    template <class T>
    engine::Entity* Single(const char* name) {
        engine::Entity* e = scene.CreateEntity(name, nullptr, false);
        e->AddComponent<T>();
        return e;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    /// An enemy of the kind at the point, from the pool.
    enemy::Enemy* Spawn(const char* kind, engine::Vec2 at = {0, 0.05f}) {
        return Cacher::Inst->Reuse<enemy::Enemy>(scene.FindTemplate(kind), engine::Vec3(at), 0,
                                                 nullptr);
    }
    enemy::EnemySpore* SpawnSpore(engine::Vec2 at = {0, 5}) {
        return Cacher::Inst->Reuse<enemy::EnemySpore>(scene.FindTemplate(content::Spore),
                                                      engine::Vec3(at), 0, nullptr);
    }

    /// A counting stand-in for the hero: tagged "Hero", on the hero's layer, with a body.
    Target* MakeTarget(engine::Vec2 at) {
        engine::Entity* e = scene.CreateEntity("Target", nullptr, false);
        e->SetTag("Hero");
        e->SetLayer(content::Layer::Hero);
        e->SetPosition(engine::Vec3(at));
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->SetSize({1.2f, 3});
        box->SetIsTrigger(true);
        auto* t = e->AddComponent<Target>();
        e->SetActive(true);
        return t;
    }

    static std::string StateOf(const EnemyActor& e) {
        return e.GetState() ? e.GetState()->Name() : "";
    }

    GameplayManager* gm = nullptr;
};
