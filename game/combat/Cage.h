#pragma once
// Cage: holds a captive firefly. It stands where an enemy would (the randomizer may choose it)
// and is struck like one: the first hit of any kind frees the firefly, which rises, shines and
// joins the hero's swarm as an extra life a second later, while the cage rattles and its light
// marker flares. Further hits do nothing. A cage that leaves play unopened takes its firefly
// with it. A cage counts for no combo, kill, steal or goal: it raises none of the enemy events.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/enemy/EnemyActor.h"

namespace engine {
class Collider;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine
class Firefly;
class LightMarker;

class Cage : public EnemyActor {
public:
    /// The freed firefly drifts this far up, covering this share of the way each frame.
    static constexpr float FreedRise = 5;
    static constexpr float FreedDrift = 0.05f;
    /// Seconds of game time before the freed firefly joins the swarm.
    static constexpr float JoinDelay = 1;
    /// The rattle: half a second of real time, its swing falling from 5 to 0.5 degrees.
    static constexpr float ShakeSeconds = 0.5f;
    static constexpr float ShakeStartDegrees = 5;
    static constexpr float ShakeFadeDegrees = 4.5f;
    /// Seconds the light marker flares.
    static constexpr float FlareSeconds = 1;

    /// Frees the captive on the first hit; every hit is accepted.
    bool TakeDamage(float damage, DamageType type, DamageSpot spot) override;

    // a cage has no states
    ActorState* GetState() const override { return nullptr; }
    void SetState(ActorState*) override {}

    bool Rescued() const { return rescued; }
    /// The captive of this use, while it still exists.
    Firefly* Captive() const { return firefly.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Free(Firefly& fly);
    engine::Routine Shake();
    void Turn(float degrees);

    engine::Collider* col = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    LightMarker* marker = nullptr;
    /// Made anew for each use; once freed it belongs to the swarm, so it is held by handle.
    engine::Handle<Firefly> firefly;
    bool rescued = false;
};
