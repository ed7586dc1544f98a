#pragma once
// A small enemy for the combat tests, built from the game's Enemy: it resolves damage the way
// an enemy does (the combo bonus, one hit per instant except kunai and dives, no hits while
// dying), raises the class-wide hit and kill events, and writes down every hit it accepts.
// Everything else an enemy does (states, aggro, animations) is left out on purpose.
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "game/combat/ComboCounter.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/HealthBar.h"

namespace combattest {

struct TakenHit {
    float Damage;
    DamageType Type;
    DamageSpot Spot;
};

class StandInEnemy : public enemy::Enemy {
public:
    int StartHealth = 27;
    /// Set to refuse every hit (as a dying or dodging actor would).
    bool Refuses = false;
    std::vector<TakenHit> Hits;

    bool Dying() const { return dying; }

    bool TakeDamage(float damage, DamageType type, DamageSpot spot) override {
        const int kills = ComboCounter::Inst ? ComboCounter::Inst->KillCount : 0;
        const float amount = damage + damage * static_cast<float>(kills) / 5;
        if (Refuses || dying) return false;
        const double now = engine::Time::NowPrecise();
        const bool exempt = type == DamageType::Dive || type == DamageType::Projectile;
        if (!exempt && now == lastHitTime) return false;
        lastHitTime = now;
        if (HealthBar) HealthBar->Reduce(static_cast<int>(amount));
        DamagedAmount = amount;
        DamagedBy = type;
        DamagedAt = spot;
        Hits.push_back({amount, type, spot});
        const bool killed = HealthBar && !HealthBar->HasHealthLeft();
        if (killed) dying = true;
        OnAnyDamaged().Raise(*this);
        if (killed) OnAnyKilled().Raise(*this);
        return true;
    }

    ActorState* GetState() const override { return nullptr; }
    void SetState(ActorState*) override {}

    // The real enemy's hooks are not wanted here: a stand-in needs no states, range or looks.
    void Awake() override {
        if (!HealthBar) HealthBar = GetEntity().GetComponentInChildren<::HealthBar>(true);
    }
    void OnEnable() override {
        if (HealthBar) HealthBar->Setup(StartHealth);
        dying = false;
        lastHitTime = -1;
        Hits.clear();
    }
    void Start() override {}
    void Update() override {}
    void OnDisable() override {}
    void FrameAction(const std::string&) override {}
    void FrameAudio(const std::string&) override {}

private:
    bool dying = false;
    double lastHitTime = -1;
};

}  // namespace combattest
