#pragma once
// TornadoSlashing: the upward finisher. The hero rises slowly while a whirlwind winds up under
// it, then shoots up 25 units, striking every enemy in its reach once: those already inside when
// the wind-up ends, then each one as it comes in. One per landing, and only while charged.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/hero/HeroState.h"

class AggroDetection;
class IActor;
class Tornado;

namespace hero {

class TornadoSlashing : public HeroState {
public:
    explicit TornadoSlashing(::Hero& owner);
    const char* Name() const override { return "TornadoSlashing"; }

    static constexpr float TargetHeightDelta = 25;
    /// Upward speed while the whirlwind winds up, and once it has.
    static constexpr float WindUpSpeed = 1;
    static constexpr float RiseSpeed = 60;
    /// The fireflies whirl this far below the hero.
    static constexpr float SwarmBelow = 2;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    bool TakeDamageEvent(DamageType, float) override { return false; }
    void TornadoEvent(engine::Vec2, engine::Vec2) override {}

    /// The wind-up is over and the reach strikes.
    bool Striking() const { return striking; }

private:
    void HandleTornadoStart();
    void InflictDamage(IActor& actor);
    /// Already struck by this tornado (or no actor the tornado can strike).
    bool Struck(IActor& actor) const;
    IActor* NextUnstruck(const AggroDetection& reach) const;

    float startingHeight = 0;
    float risingVelocity = 0;
    bool striking = false;
    engine::Handle<::Tornado> tornado;
    engine::Subscription windUpDone;
    engine::Subscription reachEnter;
    /// Struck by this tornado, each once however many of its colliders come into reach.
    std::vector<engine::Handle<engine::Component>> victims;
};

}  // namespace hero
