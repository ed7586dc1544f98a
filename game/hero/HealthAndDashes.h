#pragma once
// HealthAndDashes: the hero's lives (its fireflies) and its dash energy (one free dash after
// landing, one more per firefly), kept consistent over the swarm.
#include <vector>

#include "engine/core/Math.h"
#include "game/core/AttackAttempts.h"

class FirefliesController;
class Firefly;

class HealthAndDashes {
public:
    explicit HealthAndDashes(FirefliesController& fireflies);

    bool PendingDash() const { return dashAttempts.PendingAttack(); }
    bool CanDash() const { return dashAttempts.Available(); }
    bool IsDead() const;
    bool IsFirstDash() const { return dashAttempts.Maxed(); }
    int FireflyCount() const;
    void FireflyLocations(std::vector<engine::Vec3>& out) const;
    FirefliesController& Fireflies() const { return fireflies; }
    const AttackAttempts& Dashes() const { return dashAttempts; }

    void Replenish(int lives);
    void Reset(bool clearTargets = true);
    void QueueTarget(engine::Vec2 target);
    engine::Vec2 DashToFirstTarget();
    void LoseLife();
    void AddLife(Firefly* firefly);
    void TornadoRising(engine::Vec3 point);
    void MissionComplete();

private:
    /// A new counter whenever the number of lives changes: full, no queued target.
    void NewCounter(int max);
    AttackAttempts dashAttempts{0};
    FirefliesController& fireflies;
};
