#pragma once
// Every hero state class. They live in namespace hero so the hero can name its members
// after them (Hero::Running is the hero's one Running state).
#include "engine/core/Object.h"
#include "engine/core/SceneReset.h"
#include "game/core/Throttle.h"
#include "game/hero/HeroState.h"

class Projectiles;

namespace hero {

/// Holds the hero still (presentation mode); every reaction is the default.
class Noop : public HeroState {
public:
    using HeroState::HeroState;
    const char* Name() const override { return "Noop"; }
};

class Running : public HeroState {
public:
    using HeroState::HeroState;
    const char* Name() const override { return "Running"; }
    /// One frame of running toward the right, at most maxSpeed.
    static void Run(::Hero& hero, float maxSpeed);
    void OnEnter() override;
    void OnUpdate() override;
    void GuideEvent(engine::Entity& target) override;

private:
    static Zindles::Throttle& FootSteps();
    static const engine::SceneReset footStepsReset;
};

class Jumping : public HeroState {
public:
    using HeroState::HeroState;
    static constexpr float TargetHeightDelta = 10;
    const char* Name() const override { return "Jumping"; }
    void OnEnter() override;
    void OnUpdate() override;
    void TornadoEvent(engine::Vec2, engine::Vec2) override {}

private:
    float startingHeight = 0;
};

class Falling : public HeroState {
public:
    using HeroState::HeroState;
    const char* Name() const override { return "Falling"; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

private:
    engine::Vec2 starting;
};

class GettingHit : public HeroState {
public:
    using HeroState::HeroState;
    const char* Name() const override { return "GettingHit"; }
    void OnEnter() override;
    void OnUpdate() override;
    bool TakeDamageEvent(DamageType, float) override { return false; }
};

/// Throws the current projectile at each queued tap, one animation per throw, while kunai last.
class Throwing : public HeroState {
public:
    using HeroState::HeroState;
    /// Speed, damage and air drag of the hero's throw.
    static constexpr float ThrowSpeed = 120;
    static constexpr float AirDrag = 15;
    const char* Name() const override { return "Throwing"; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    /// The release point of the throw animation.
    void FrameAction(const std::string& arg) override;
    /// A tap while throwing queues one more throw.
    void ThrowEvent(engine::Vec2 touch) override;
    /// Kunai taken back from the enemies a dash damages (with the stealing skills).
    void StealKunai();

    engine::Vec2 Target() const { return target; }
    /// Projectiles let go since the hero was made, and the last one (empty once it went back to
    /// the pool): the tutorial follows a lesson's throw to its end.
    int Released() const { return released; }
    engine::Handle<Projectiles> LastReleased() const { return lastReleased; }

private:
    void Release();
    const char* ThrowSound() const;

    float originalDrag = 0;
    bool projectileThrown = false;
    engine::Vec2 target;
    int released = 0;
    engine::Handle<Projectiles> lastReleased;
};

}  // namespace hero
