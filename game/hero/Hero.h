#pragma once
// Hero: the one player-controlled actor. It decides nothing itself: commands, contacts, frames
// and animation points go to its current state, and the states call back into its small set of
// facing and physics operations.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/AttackAttempts.h"
#include "game/core/IActor.h"
#include "game/core/IStateMachine.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Throttle.h"
#include "game/hero/AutoPilot.h"
#include "game/hero/Dashing.h"
#include "game/hero/Diving.h"
#include "game/hero/DivingWait.h"
#include "game/hero/Dodging.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/HeroStates.h"
#include "game/hero/TornadoSlashing.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class SpriteRenderer;
class Template;
class TrailRenderer;
}  // namespace engine
class AggroDetection;
class Footing;

/// The damage amounts of the hero's attacks.
struct HeroDamage {
    static constexpr float Dash = 50;
    static constexpr float Throw = 50;
    static constexpr float Tornado = 100;
    static constexpr float Dive = 80;
    static constexpr float FireflyLink = 120;
    static constexpr float FireflyRevenge = 200;
    static constexpr float FireflyCharge = 70;
};

class Hero : public MonoSingleton<Hero>, public IActor, public IStateMachine {
public:
    using Damage = HeroDamage;

    Hero();
    ~Hero() override;

    // parts, set by the scene's author
    engine::Animator* Animator = nullptr;
    engine::Collider* Collider = nullptr;
    AggroDetection* TornadoRange = nullptr;
    ::Footing* Footing = nullptr;
    engine::Rigidbody* Rb = nullptr;
    engine::TrailRenderer* Trail = nullptr;
    engine::Entity* EnergyIndicator = nullptr;
    /// The dark smudge left in the hero's place while a dodge has it faded out.
    engine::Entity* ShadowStep = nullptr;
    engine::SpriteRenderer* Render = nullptr;
    engine::Vec2 ColliderSize{1.2f, 3};
    /// What the hero throws normally, and now.
    engine::Template* DefaultProjectile = nullptr;
    engine::Template* Projectile = nullptr;

    // counters
    std::unique_ptr<::HealthAndDashes> HealthAndDashes;
    engine::Vec2 DashTarget;
    AttackAttempts ThrowingAttempts{5};
    AttemptsCounter DodgeAttempts{2};
    AttackAttempts TornadoAttempts{1};
    bool Flyer = false;
    bool Piercer = false;
    bool SprayAndPray = false;
    Zindles::Throttle InvincibleTimer{2};
    engine::Event<> OnProjectileChange;

    // the states, one each, made with the hero
    hero::Noop Noop;
    hero::Running Running;
    hero::Jumping Jumping;
    hero::Dashing Dashing;
    hero::Falling Falling;
    hero::GettingHit GettingHit;
    hero::Throwing Throwing;
    hero::Dodging Dodging;
    hero::TornadoSlashing TornadoSlashing;
    hero::Diving Diving;
    hero::DivingWait DivingWait;
    hero::AutoPilot AutoPilot;

    // looks
    bool FacingRight() const;
    float FacingSign() const { return FacingRight() ? 1.0f : -1.0f; }
    HeroState* CurrentState() const { return state; }

    // IStateMachine
    ActorState* GetState() const override { return state; }
    void SetState(ActorState* s) override { state = static_cast<HeroState*>(s); }

    // commands (touch input, tutorial)
    void DashEvent(engine::Vec2 touch);
    void ThrowEvent(engine::Vec2 touch);
    void TornadoEvent(engine::Vec2 touch, engine::Vec2 direction);
    void DodgeEvent(engine::Vec2 touch, engine::Vec2 direction);
    void DiveEvent(engine::Vec2 touch, engine::Vec2 direction);
    bool TakeDamage(float damage, DamageType type, DamageSpot spot) override;

    // operations for the states
    void FaceToward(engine::Vec2 target);
    void FaceForward();
    void StandUpright();
    void ResetPhysics();
    void EnableEnergyIndicators(bool enable);
    void StartMoving();
    void AdjustFooting();
    void ChangeProjectile(engine::Template* projectile);
    /// Plays an animation state from its start (applied at once).
    void Play(const char* animation);
    /// The current animation has run through once.
    bool AnimationDone() const;
    /// The hero's material alpha (it fades out and in between plays).
    float Alpha() const;
    void SetColliderTrigger(bool trigger);
    void ShowTrail(bool show);
    engine::Vec2 BodyPosition() const;

    // engine calls
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void FrameAction(const std::string& arg) override;
    void FrameAudio(const std::string& audio) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void BindInput();
    void UnbindInput();
    void ReplenishLives();
    void OnPreStart();
    void OnGameStart();
    void OnStop();
    /// An enemy was struck.

    HeroState* state = nullptr;
    std::vector<engine::Subscription> inputSubscriptions;  // while the player steers
    std::vector<engine::Subscription> subscriptions;       // for the hero's whole life
};
