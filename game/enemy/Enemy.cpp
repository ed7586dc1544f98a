#include "game/enemy/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Extensions.h"
#include "game/anim/Fade.h"
#include "game/combat/ComboCounter.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/Dying.h"
#include "game/enemy/Flying.h"
#include "game/enemy/HealthBar.h"
#include "game/enemy/Slashing.h"
#include "game/enemy/Standing.h"
#include "game/enemy/Throwing.h"
#include "game/enemy/Tossing.h"
#include "game/hero/Hero.h"
#include "game/util/AnimatorHelper.h"
#include "game/world/Level.h"

namespace enemy {

namespace {
engine::Event<Enemy&>& MakeNeverEmpty(engine::Event<Enemy&>& event) {
    event.Subscribe([](Enemy&) {});
    return event;
}

// Without the level (a bare test scene) enemies are those of level 1.
int LevelHealth() {
    return Level::Inst ? Level::Inst->EnemyHealth() : 27;
}
float LevelAttackDelay() {
    return Level::Inst ? Level::Inst->EnemyAttackDelay() : 0.5f;
}
}  // namespace

engine::Event<Enemy&>& Enemy::OnAnyDamaged() {
    static engine::Event<Enemy&> event;
    static engine::Event<Enemy&>& ready = MakeNeverEmpty(event);
    return ready;
}

engine::Event<Enemy&>& Enemy::OnAnyKilled() {
    static engine::Event<Enemy&> event;
    static engine::Event<Enemy&>& ready = MakeNeverEmpty(event);
    return ready;
}

Enemy::Enemy() = default;

Enemy::~Enemy() = default;

// ---- damage --------------------------------------------------------------------------------

bool Enemy::TakeDamage(float damage, DamageType type, DamageSpot spot) {
    // Each kill in the running combo strengthens the next blow by a fifth.
    const int kills = ComboCounter::Inst ? ComboCounter::Inst->KillCount : 0;
    const float amount = damage + damage * static_cast<float>(kills) / 5;
    if (!state || !state->TakeDamageEvent(type, amount)) return false;
    DamagedAmount = amount;
    DamagedBy = type;
    DamagedAt = spot;
    OnAnyDamaged().Raise(*this);
    if (HealthBar && !HealthBar->HasHealthLeft()) OnAnyKilled().Raise(*this);
    return true;
}

// ---- attack scheduling ---------------------------------------------------------------------

void Enemy::SetAttack(IActor& actor) {
    if (Detection && !Detection->NoneInRange()) {
        // Every arrival schedules its own attack.
        Schedule([this] { HeroDetected(); }, LevelAttackDelay(), 0, AttackKey);
        return;
    }
    CancelScheduled(AttackKey);
    state->HeroDepartedEvent(&actor);
}

void Enemy::HeroDetected() {
    state->HeroDetectedEvent(Hero::Inst);
}

void Enemy::OnVictorySuicide() {
    const GameplayManager* gm = GameplayManager::Inst;
    if (!gm || gm->Failed() || !GetEntity().ActiveInHierarchy()) return;
    // Already falling: dying twice would fling it again and lose the gravity it came with.
    if (state == Dying) return;
    if (HealthBar) HealthBar->Reduce(HealthBar->Health);
    Dying->Start();
}

// ---- for the states ------------------------------------------------------------------------

void Enemy::Play(std::string_view animation) {
    if (Animator) Zindles::AnimatorHelper::Replay(*Animator, animation);
}

bool Enemy::AnimationDone() const {
    if (!Animator || !Animator->Controller) return true;
    return Zindles::AnimatorHelper::IsDone(*Animator);
}

engine::Vec2 Enemy::BodyPosition() const {
    return Rb ? Rb->Position() : GetEntity().Position().xy();
}

// ---- engine calls --------------------------------------------------------------------------

void Enemy::Awake() {
    BuildStates();
    opaque = Zindles::Fade::To(1, 0)->Using<engine::SpriteRenderer>();
}

void Enemy::BuildStates() {
    if (Flyer)
        idle = std::make_unique<enemy::Flying>(*this);
    else
        idle = std::make_unique<enemy::Standing>(*this);
    if (Shooter && Flyer)
        attack = std::make_unique<enemy::Throwing>(*this);
    else if (Shooter)
        attack = std::make_unique<enemy::Tossing>(*this);
    else
        attack = std::make_unique<enemy::Slashing>(*this);
    death = std::make_unique<enemy::Dying>(*this);
    Waiting = idle.get();
    Attacking = attack.get();
    Dying = death.get();
    state = Waiting;  // current without being entered
}

void Enemy::Listen() {
    // Kept from the first activation on, for the enemy's whole life: its range is its own and
    // the play controller outlives it, so a reuse from the pool costs no new subscription.
    // While the enemy sits in the pool neither reaches it (OnVictorySuicide looks).
    if (Detection && !rangeEnter.Active())
        rangeEnter = Detection->Enter.SubscribeScoped([this](IActor& a) { SetAttack(a); });
    if (Detection && !rangeExit.Active())
        rangeExit = Detection->Exit.SubscribeScoped([this](IActor& a) { SetAttack(a); });
    if (GameplayManager* gm = GameplayManager::Inst; gm && !playEnd.Active())
        playEnd = gm->OnStop.SubscribeScoped([this] { OnVictorySuicide(); });
    Attacking->Listen();
}

void Enemy::OnEnable() {
    Listen();
    if (HealthBar) HealthBar->Setup(LevelHealth());
    // A pooled body keeps the fling of its last death otherwise.
    if (Rb) Rb->SetVelocity({0, 0});
    // Coming back from the pool this leaves the dying state, whose exit switches it all back on.
    Waiting->Start();
    // Undoes the dying fade of the last occupant.
    if (GetEntity().GetComponent<engine::SpriteRenderer>())
        Zindles::Extensions::Immediately(*this, opaque);
}

void Enemy::OnDisable() {
    StopAllRoutines();
    // An attack scheduled for this occupant must not fall on the next one the pool hands out.
    CancelScheduled(AttackKey);
}

void Enemy::OnDestroy() {
    rangeEnter.Release();
    rangeExit.Release();
    playEnd.Release();
}

void Enemy::Update() {
    state->OnUpdate();
}

void Enemy::FrameAction(const std::string& arg) {
    state->FrameAction(arg);
}

void Enemy::FrameAudio(const std::string& audio) {
    state->FrameAudio(audio);
}

}  // namespace enemy
