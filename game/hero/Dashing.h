#pragma once
// Dashing: the straight, near-instant lunge to a held point that strikes through enemies.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/Throttle.h"
#include "game/hero/HeroState.h"

namespace engine {
class Collider;
}
class EnemyActor;

namespace hero {

class Dashing : public HeroState {
public:
    explicit Dashing(::Hero& owner);
    const char* Name() const override { return "Dashing"; }

    bool ReadyToRoll() const { return dashThrottle.DonePercent() > 0.5f; }
    bool ReadyToGetHit() const { return dashThrottle.DonePercent() > 0.75f; }

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    bool TakeDamageEvent(DamageType type, float damage) override;

    static constexpr int MaxHits = 10;

private:
    bool StrikeThrough(engine::Vec2& target);
    engine::Vec2 LungePoint() const;
    void PlaceOnLunge();
    void DealDashDamage();
    void DealFireflyLinkDamage();
    void Finisher();

    Zindles::Throttle dashThrottle{0.5f};
    /// Struck enemies in the order struck, each with the collider the line crossed. Held
    /// from the lunge's start to its damage frame: an enemy that goes back to the pool in
    /// between reads as gone, and whoever the pool hands its body to is not struck.
    std::vector<std::pair<engine::Handle<EnemyActor>, engine::Handle<engine::Collider>>>
        targetEnemiesAndCollider;
    engine::Vec2 groundPoint;
    engine::Vec2 startingPoint;
    float dashingAngle = 0;
    bool isBlocked = false;
    bool damageIssued = false;
    // caller-owned query buffers, so a dash allocates nothing
    engine::RaycastHit hits[MaxHits];
    std::vector<engine::Vec3> linkPoints;
    std::vector<EnemyActor*> linkVictims;  // within one call only
};

}  // namespace hero
