/*
 * Passes touches, damage, contacts, frames and animation marks to the current state, and gives the
 * states shared operations for facing, physics and looks. Start builds the life and dash counts,
 * subscribes to the play's moments and hands control to AutoPilot. Pre-start switches to Running
 * with fresh kunai, game start binds the touches outside the tutorial, and stop returns to
 * AutoPilot and unbinds them. Touch subscriptions come and go with a play, while the others last
 * until OnDestroy.
 */
#include "game/hero/Hero.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/PortableMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/Enemy.h"
#include "game/fireflies/FirefliesController.h"
#include "game/hero/Footing.h"
#include "game/hud/EventSignal.h"
#include "game/input/InputHandler.h"
#include "game/skills/Skills.h"
#include "game/util/AnimatorHelper.h"

namespace {
constexpr float ThornDamage = 50;
constexpr float FootingLift = 1;
}  // namespace

// The states get a reference to a hero that is still being built. The state pointer is set to
// AutoPilot from the outset, so a forwarded call has a receiver before Start() enters it.
Hero::Hero()
    : Noop(*this),
      Running(*this),
      Jumping(*this),
      Dashing(*this),
      Falling(*this),
      GettingHit(*this),
      Throwing(*this),
      Dodging(*this),
      TornadoSlashing(*this),
      Diving(*this),
      DivingWait(*this),
      AutoPilot(*this),
      state(&AutoPilot) {
    inputSubscriptions.reserve(6);
    subscriptions.reserve(8);
}

Hero::~Hero() = default;

// ---- looks ---------------------------------------------------------------------------------

bool Hero::FacingRight() const {
    return GetEntity().LocalScale().x > 0;
}

engine::Vec2 Hero::BodyPosition() const {
    return Rb ? Rb->Position() : GetEntity().Position().xy();
}

void Hero::FaceToward(engine::Vec2 target) {
    engine::Entity& e = GetEntity();
    const bool left = target.x < e.Position().x;
    engine::Vec3 scale = e.LocalScale();
    scale.x = left ? -std::abs(scale.x) : std::abs(scale.x);
    e.SetLocalScale(scale);
    // Example: a target up and to the left, d = (-1, 1), gives 135 degrees, less 180 is -45, and
    // the mirrored sprite points along it. To the right, (1, 1) gives 45 unchanged.
    const engine::Vec2 d = target - BodyPosition();
    float angle = engine::PortableMath::Atan2(d.y, d.x) * engine::Rad2Deg;
    if (left) angle -= 180;  // the mirrored sprite's forward must point at the target
    if (Rb) Rb->SetRotation(angle);
}

void Hero::FaceForward() {
    FaceToward(BodyPosition() + engine::Vec2{1, 0});
}

void Hero::StandUpright() {
    // A level target gives angle 0 on both sides: atan2 is 0 to the right, and 180 - 180 to the
    // left.
    FaceToward(BodyPosition() + engine::Vec2{FacingRight() ? 1.0f : -1.0f, 0});
}

void Hero::ResetPhysics() {
    if (!Rb) return;
    Rb->SetRotation(0);
    Rb->SetVelocity({0, 0});
}

void Hero::EnableEnergyIndicators(bool enable) {
    // More than looks: HeroState takes the indicator's active flag as the charge that a tornado or
    // dive needs.
    if (EnergyIndicator) EnergyIndicator->SetActive(enable);
    // The speed lines streak across the screen while the energy shows.
    if (EventSignal* signal = EventSignal::Inst) signal->HandleLines(enable);
}

void Hero::StartMoving() {
    if (Footing && Footing->OnGround)
        Running.Start();
    else
        Falling.Start();
}

void Hero::AdjustFooting() {
    if (!Footing) return;
    float groundTop = 0;
    if (Rb && Footing->IsInsideGround(groundTop)) {
        // Raises the body by what the sensor lacks to stand FootingLift above the ground: top at 5
        // and sensor at 4.5 give a lift of 1.5, up to 6.
        const float lift = groundTop + FootingLift - Footing->GetEntity().Position().y;
        Rb->MovePosition(BodyPosition() + engine::Vec2{0, lift});
    }
    Footing->RecheckContacts();
}

void Hero::ChangeProjectile(engine::Template* projectile) {
    Projectile = projectile;
    if (!OnProjectileChange.Empty()) OnProjectileChange.Raise();
}

void Hero::Play(const char* animation) {
    if (Animator) Zindles::AnimatorHelper::Replay(*Animator, animation);
}

bool Hero::AnimationDone() const {
    // Without a controller nothing plays, so nothing is left to wait for.
    if (!Animator || !Animator->Controller) return true;
    return Zindles::AnimatorHelper::IsDone(*Animator);
}

float Hero::Alpha() const {
    return Render ? Render->MaterialColor.a : 1.0f;
}

void Hero::SetColliderTrigger(bool trigger) {
    if (Collider) Collider->SetIsTrigger(trigger);
}

void Hero::ShowTrail(bool show) {
    if (!Trail) return;
    Trail->Emitting = show;
    Trail->Visible = show;
}

// ---- commands ------------------------------------------------------------------------------

void Hero::DashEvent(engine::Vec2 touch) {
    state->DashEvent(touch);
}
void Hero::ThrowEvent(engine::Vec2 touch) {
    state->ThrowEvent(touch);
}
void Hero::TornadoEvent(engine::Vec2 touch, engine::Vec2 direction) {
    state->TornadoEvent(touch, direction);
}
void Hero::DodgeEvent(engine::Vec2 touch, engine::Vec2 direction) {
    state->DodgeEvent(touch, direction);
}
void Hero::DiveEvent(engine::Vec2 touch, engine::Vec2) {
    state->DiveEvent(touch);
}

bool Hero::TakeDamage(float damage, DamageType type, DamageSpot) {
    if (!InvincibleTimer.IsReady(false)) return false;
    // The state may refuse the hit, as GettingHit does; the timer restarts only for a hit that
    // counted, so a refused one buys no invincibility.
    if (!state->TakeDamageEvent(type, damage)) return false;
    InvincibleTimer.Reset();
    return true;
}

// ---- engine calls --------------------------------------------------------------------------

void Hero::Awake() {
    MonoSingleton::Awake();
}

void Hero::Start() {
    // The whirlwind's reach is listened to from its first use on: its room is made now.
    if (TornadoRange) TornadoRange->Enter.Reserve(1);
    // Must exist before AutoPilot starts, since ReplenishLives uses it unchecked; the
    // FirefliesController must sit on this same entity.
    HealthAndDashes =
        std::make_unique<::HealthAndDashes>(*GetEntity().GetComponent<FirefliesController>());
    auto subscribe = [this](engine::Event<>& ev, auto fn) {
        subscriptions.push_back(ev.SubscribeScoped(fn));
    };
    subscribe(AutoPilot.Waiting.Event, [this] { ReplenishLives(); });
    subscribe(AutoPilot.Waiting.End, [this] { ReplenishLives(); });
    if (GameplayManager* gm = GameplayManager::Inst) {
        subscribe(gm->OnPreStart, [this] { OnPreStart(); });
        subscribe(gm->OnStart, [this] { OnGameStart(); });
        subscribe(gm->OnStop, [this] { OnStop(); });
    }
    // StealKunai sorts out which damage counts: it gives nothing unless the hero is dashing and
    // the Steal skill is on.
    subscriptions.push_back(enemy::Enemy::OnAnyDamaged().SubscribeScoped(
        [this](enemy::Enemy&) { Throwing.StealKunai(); }));
    AutoPilot.Start();
}

void Hero::OnDestroy() {
    // Both lists hold callbacks that capture this, so they are emptied before the hero goes.
    UnbindInput();
    subscriptions.clear();
    MonoSingleton::OnDestroy();
}

void Hero::Update() {
    state->OnUpdate();
}

void Hero::FrameAction(const std::string& arg) {
    state->FrameAction(arg);
}
void Hero::FrameAudio(const std::string& audio) {
    state->FrameAudio(audio);
}

void Hero::OnCollisionEnter(const engine::Collision& collision) {
    // Thorns go straight to the state, so InvincibleTimer neither holds them back nor restarts.
    if (collision.collider && collision.collider->GetEntity().Tag() == "Thorn")
        state->TakeDamageEvent(DamageType::Thorn, ThornDamage);
}

void Hero::OnTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.GetEntity();
    if (e.Tag() == "Thorn") {
        state->TakeDamageEvent(DamageType::Thorn, ThornDamage);
    } else if (e.Tag() == "Guide" && e.ChildCount() > 0) {
        // The marker's first child is the target; a guide without children is passed over.
        state->GuideEvent(*e.Child(0));
    }
}

// ---- the play's moments --------------------------------------------------------------------

void Hero::ReplenishLives() {
    // Replenish adds the free dash, so 3 lives give 4 dashes and 2 give 3.
    HealthAndDashes->Replenish(Skills::MoreFireflies.Enabled() ? 3 : 2);
}

void Hero::OnPreStart() {
    // Touches count from the play's start on, whatever bound them before (the attract show).
    UnbindInput();
    Running.Start();
    // The larger skill is tested first, so it wins when both are on.
    const int kunai = Skills::MoreKunaisL.Enabled() ? 15 : Skills::MoreKunaisS.Enabled() ? 10 : 5;
    ThrowingAttempts.Reset(kunai);
    ChangeProjectile(DefaultProjectile);
}

void Hero::OnGameStart() {
    // In the tutorial the lessons route touches themselves. A show that started the game without
    // a play (the presentation mode) may have bound the hero's own already: a touch handled by
    // both would dash twice, past what the hero has.
    if (GameplayManager::Inst && GameplayManager::Inst->TutorialMode) {
        UnbindInput();
        return;
    }
    BindInput();
}

void Hero::OnStop() {
    // Taps and dash targets still waiting must not carry over into the next play.
    ThrowingAttempts.ClearTargets();
    HealthAndDashes->Reset(true);
    AutoPilot.Start();
    EnableEnergyIndicators(false);
    UnbindInput();
}

void Hero::BindInput() {
    InputHandler* input = InputHandler::Inst;
    // A second call while bound does nothing; otherwise each touch would reach the state twice.
    if (!input || !inputSubscriptions.empty()) return;
    auto& subs = inputSubscriptions;
    subs.push_back(input->OnHold.SubscribeScoped([this](engine::Vec2 p) { DashEvent(p); }));
    subs.push_back(input->OnClick.SubscribeScoped([this](engine::Vec2 p) { ThrowEvent(p); }));
    subs.push_back(input->OnFlickUp.SubscribeScoped(
        [this](engine::Vec2 p, engine::Vec2 d) { TornadoEvent(p, d); }));
    subs.push_back(input->OnFlickDown.SubscribeScoped(
        [this](engine::Vec2 p, engine::Vec2 d) { DiveEvent(p, d); }));
    // Both sideways flicks share one command; the state reads the side from direction.x.
    subs.push_back(input->OnFlickRight.SubscribeScoped(
        [this](engine::Vec2 p, engine::Vec2 d) { DodgeEvent(p, d); }));
    subs.push_back(input->OnFlickLeft.SubscribeScoped(
        [this](engine::Vec2 p, engine::Vec2 d) { DodgeEvent(p, d); }));
}

void Hero::UnbindInput() {
    // Destroying the scoped subscriptions detaches them, and the empty list lets BindInput bind
    // again.
    inputSubscriptions.clear();
}
