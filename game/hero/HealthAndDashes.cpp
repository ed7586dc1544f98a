/*
 * Couples the hero's lives, held as fireflies in the swarm, to a dash counter that allows one dash
 * more than there are lives. Replenish sets both from a number, and LoseLife and AddLife then move
 * both by one: two lives give three dashes, and a lost life leaves one and two. Dash targets are
 * queued first and taken in order by DashToFirstTarget.
 */
#include "game/hero/HealthAndDashes.h"

#include "engine/core/Entity.h"
#include "game/core/GameplayManager.h"
#include "game/fireflies/FirefliesController.h"
#include "game/fireflies/Firefly.h"

HealthAndDashes::HealthAndDashes(FirefliesController& swarm) : fireflies(swarm) {}

bool HealthAndDashes::IsDead() const { return fireflies.Count() == 0; }

int HealthAndDashes::FireflyCount() const { return fireflies.Count(); }

void HealthAndDashes::FireflyLocations(std::vector<engine::Vec3>& out) const {
    fireflies.Locations(out);
}

void HealthAndDashes::NewCounter(int max) {
    // A fresh counter whenever the lives change: full, with no queued target. Kept as the same
    // object so its queue storage is reused.
    dashAttempts.ClearTargets();
    dashAttempts.Max = max < 0 ? 0 : max;
    dashAttempts.Reset();
}

void HealthAndDashes::Replenish(int lives) {
    // At most one of these two lines acts: with 1 firefly and 3 lives two are made, with 4 the
    // loop drops one.
    if (fireflies.Count() < lives) fireflies.CreateFlies(lives - fireflies.Count());
    while (fireflies.Count() > lives) fireflies.ClearLastOne(false);
    fireflies.Gather(180, 1);
    NewCounter(lives + 1);
}

void HealthAndDashes::Reset(bool clearTargets) {
    fireflies.Follow();
    dashAttempts.Reset();
    if (clearTargets) dashAttempts.ClearTargets();
}

void HealthAndDashes::QueueTarget(engine::Vec2 target) { dashAttempts.Targets.push_back(target); }

engine::Vec2 HealthAndDashes::DashToFirstTarget() {
    const engine::Vec2 target = dashAttempts.Targets.pop_front();
    // Asked before Use(), which spends from the counter that IsFirstDash() reads; the first dash
    // sends no firefly.
    if (!IsFirstDash()) fireflies.SendOneToTarget(fireflies.GetEntity().Position());
    dashAttempts.Use();
    return target;
}

void HealthAndDashes::LoseLife() {
    Reset(true);
    // Steps down from the old maximum, so 3 becomes 2; NewCounter stops at 0.
    NewCounter(dashAttempts.Max - 1);
    fireflies.ClearLastOne(true);
    fireflies.Follow();
    if (fireflies.Count() == 0 && GameplayManager::Inst) GameplayManager::Inst->EndGame(false);
}

void HealthAndDashes::AddLife(Firefly* firefly) {
    if (firefly) {
        fireflies.AddFlies({firefly});
        firefly->StartFollowing();
    } else {
        fireflies.CreateFlies(1);
    }
    NewCounter(dashAttempts.Max + 1);
}

void HealthAndDashes::TornadoRising(engine::Vec3 point) { fireflies.GatherAround(point, 1440, 3); }

void HealthAndDashes::MissionComplete() { fireflies.Gather(720, 3); }
