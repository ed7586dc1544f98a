#pragma once
// Enemy: the fighting enemies (standing or flying, slashing or throwing, with or without a
// shield). The rest of the game learns of their hits and deaths through the two class-wide
// events, which always hold a callback that does nothing, so raising needs no check.
//
// An enemy is pooled: it is placed by a randomizer on a platform's setup and comes back to the
// pool with its platform. Every activation makes it a fresh enemy of the level being played:
// idle, at full health, fully drawn, its colliders on.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/DamageType.h"
#include "game/enemy/EnemyActor.h"
#include "game/enemy/EnemyState.h"

namespace engine {
class Animator;
class Rigidbody;
class Template;
}  // namespace engine
namespace Zindles {
class Fade;
}
class AggroDetection;
class FaceHero;
class HealthBar;

namespace enemy {

class Enemy : public EnemyActor {
public:
    /// Raised after any enemy accepted damage.
    static engine::Event<Enemy&>& OnAnyDamaged();
    /// Raised after damage left an enemy with no health (always after its OnAnyDamaged).
    static engine::Event<Enemy&>& OnAnyKilled();

    // settings: parts of the enemy's own tree
    /// Turns the enemy toward the hero; its FacingRight says which way it looks.
    ::FaceHero* Facing = nullptr;
    /// Plays the enemy's animations; its entity carries the drawing that fades.
    engine::Animator* Animator = nullptr;
    /// The range in which the enemy notices, and slashes, the hero.
    AggroDetection* Detection = nullptr;
    ::HealthBar* HealthBar = nullptr;
    engine::Rigidbody* Rb = nullptr;
    /// What a shooting enemy throws (a pooled projectile template).
    engine::Template* Kunai = nullptr;

    // settings: the kind, fixed when the enemy is created
    bool Flyer = false;
    bool Shooter = false;
    bool Shielder = false;

    // the last accepted hit
    float DamagedAmount = 0;
    DamageType DamagedBy = DamageType::Dash;
    DamageSpot DamagedAt = DamageSpot::Overall;

    /// The damage one enemy attack deals to the hero.
    static constexpr int Damage = 1;

    // the states of this enemy's kind, made on creation
    EnemyState* Attacking = nullptr;
    EnemyState* Dying = nullptr;
    EnemyState* Waiting = nullptr;

    Enemy();
    ~Enemy() override;

    // IStateMachine
    ActorState* GetState() const override { return state; }
    void SetState(ActorState* s) override { state = static_cast<EnemyState*>(s); }
    EnemyState* CurrentState() const { return state; }

    /// Adds the combo bonus, asks the current state, and reports an accepted hit (and a kill).
    bool TakeDamage(float damage, DamageType type, DamageSpot spot) override;

    // for the states
    /// Plays an animation state from its start.
    void Play(std::string_view animation);
    /// The current animation has run through once (at once without animations).
    bool AnimationDone() const;
    /// The body's position (the entity's without a body).
    engine::Vec2 BodyPosition() const;

    // engine calls
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FrameAction(const std::string& arg) override;
    void FrameAudio(const std::string& audio) override;

private:
    void BuildStates();
    void Listen();
    /// The hero came into or left the range.
    void SetAttack(IActor& actor);
    void HeroDetected();
    /// A won play ends: the enemy falls without a word to the combo or the goals.
    void OnVictorySuicide();

    /// The key of the scheduled attacks, so cancelling them leaves other calls alone.
    static constexpr int AttackKey = 0x41544b;

    std::unique_ptr<EnemyState> idle;
    std::unique_ptr<EnemyState> attack;
    std::unique_ptr<EnemyState> death;
    EnemyState* state = nullptr;
    std::shared_ptr<Zindles::Fade> opaque;            // undoes the dying fade on reuse
    // the range's comings and goings, and the end of a play
    engine::Subscription rangeEnter, rangeExit, playEnd;
};

}  // namespace enemy
