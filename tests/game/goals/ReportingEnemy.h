#pragma once
// An enemy that does nothing but report: the goal and level tests make it announce hits and
// kills of the kind they need, without states, range, looks or health of its own.
#include "game/enemy/Enemy.h"

namespace goalstest {

class ReportingEnemy : public enemy::Enemy {
public:
    bool TakeDamage(float, DamageType, DamageSpot) override { return true; }
    ActorState* GetState() const override { return nullptr; }
    void SetState(ActorState*) override {}
    // The real enemy's lifecycle builds and runs states this one has no use for.
    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    void Update() override {}

    /// Announces an accepted hit of this kind, and the kill after it when `kill`.
    void Accept(DamageType by, DamageSpot at, bool kill) {
        DamagedBy = by;
        DamagedAt = at;
        OnAnyDamaged().Raise(*this);
        if (kill) OnAnyKilled().Raise(*this);
    }
    void Accept(DamageType by, bool kill) { Accept(by, DamageSpot::Body, kill); }
};

}  // namespace goalstest
