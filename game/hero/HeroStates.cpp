#include "game/hero/HeroStates.h"

#include <typeinfo>

#include "engine/audio/AudioBus.h"
#include "engine/core/SceneReset.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Template.h"
#include "game/audio/FootStepSound.h"
#include "game/combat/Bomb.h"
#include "game/combat/Needle.h"
#include "game/combat/Projectiles.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"
#include "game/skills/Skills.h"
#include "game/util/RandomUtil.h"

namespace hero {

namespace {
constexpr float RunForce = 3000;
constexpr float AirPull = -6000;
constexpr float JumpImpulse = 50;
constexpr float HitPush = 400;
constexpr float DeathDepth = -40;
constexpr float PlayerRunSpeed = 20;
}  // namespace

// ---- running -------------------------------------------------------------------------------

namespace {
constexpr float FootStepInterval = 0.3f;

/// Below the world the play is lost, whatever the hero thinks it stands on: a ground contact
/// that never ended must not leave a play running for ever.
bool LostBelowTheWorld(const ::Hero& hero) {
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm || !gm->GameInProgress || hero.GetEntity().Position().y >= DeathDepth) return false;
    gm->EndGame(false);
    return true;
}
}  // namespace

// A new scene's clock starts at 0 again; the old scene's last step must not silence it.
const engine::SceneReset Running::footStepsReset{
    [] { FootSteps() = Zindles::Throttle(FootStepInterval); }};

Zindles::Throttle& Running::FootSteps() {
    static Zindles::Throttle steps(FootStepInterval);  // one for every runner: steps never overlap
    return steps;
}

void Running::Run(::Hero& hero, float maxSpeed) {
    engine::Rigidbody& rb = *hero.Rb;
    const bool grounded = hero.Footing->OnGround;
    const engine::Vec2 force =
        grounded ? engine::Vec2{RunForce, 0} : engine::Vec2{RunForce, AirPull};
    rb.AddForce(force * (rb.Mass() * engine::Time::Delta()));
    engine::Vec2 v = rb.Velocity();
    v.x = engine::Clamp(v.x, -maxSpeed, maxSpeed);
    rb.SetVelocity(v);
    if (FootSteps().IsReady() && grounded && FootStepSound::Inst) FootStepSound::Inst->Play();
}

void Running::OnEnter() {
    Hero.Play("Run");
    Hero.FaceForward();
    Hero.HealthAndDashes->Reset(true);
    Hero.ThrowingAttempts.ClearTargets();
    Hero.DodgeAttempts.Reset();
    Hero.TornadoAttempts.Reset();
    Hero.EnableEnergyIndicators(false);
    Hero.ShowTrail(false);
    Hero.AdjustFooting();
}

void Running::OnUpdate() {
    if (LostBelowTheWorld(Hero)) return;
    if (Hero.Footing->OnGround)
        Run(Hero, PlayerRunSpeed);
    else
        Hero.Falling.Start();
}

void Running::GuideEvent(engine::Entity& target) {
    // Only while a level is being prepared: guides carry the hero over the first gaps.
    if (!GameplayManager::Inst || !GameplayManager::Inst->PrepPhase) return;
    if (!Hero.HealthAndDashes->CanDash()) return;  // never a dash the hero has not got
    Hero.HealthAndDashes->QueueTarget(target.Position().xy());
    Hero.Dashing.Start();
}

// ---- jumping -------------------------------------------------------------------------------

void Jumping::OnEnter() {
    Hero.Play("Dash");
    startingHeight = Hero.GetEntity().Position().y;
    Hero.FaceToward(Hero.BodyPosition() + engine::Vec2{2, 1});
    Hero.Rb->AddForce({0, JumpImpulse * Hero.Rb->Mass()}, engine::ForceMode::Impulse);
}

void Jumping::OnUpdate() {
    if (Hero.GetEntity().Position().y - startingHeight >= TargetHeightDelta) Hero.StartMoving();
}

// ---- falling -------------------------------------------------------------------------------

void Falling::OnEnter() {
    Hero.Play("Fall");
    Hero.StandUpright();
    Hero.Rb->SetVelocity({Hero.Rb->Velocity().x, -1});
    starting = Hero.BodyPosition();
}

void Falling::OnUpdate() {
    if (LostBelowTheWorld(Hero)) return;
    engine::Rigidbody& rb = *Hero.Rb;
    if (Hero.Footing->OnGround) {
        Hero.Running.Start();
        return;
    }
    if (rb.Velocity().Length() >= 0.001f) {
        rb.AddForce(engine::Vec2{0, AirPull} * (rb.Mass() * engine::Time::Delta()));
        return;
    }
    // Stopped without ground underfoot. After a fast fall the feet report the ground a step
    // after the body stops; the ground is asked directly for that one.
    if (Hero.Footing->SensesGroundNow()) {
        Hero.Running.Start();
        return;
    }
    // Otherwise the body rests on the very lip of a platform, past the reach of the narrower
    // feet: nothing would ever move it, and running needs ground. It runs on, off the lip into
    // the drop or onto the platform.
    Running::Run(Hero, PlayerRunSpeed);
}

void Falling::OnExit() {
    // A landing sound only after a real fall, not a stumble over a seam. A fast fall straight
    // down stops the body before the feet report the ground, so the ground is also asked for.
    const bool landed = Hero.Footing->OnGround || Hero.Footing->SensesGroundNow();
    if (landed && engine::Vec2::Distance(starting, Hero.BodyPosition()) > Hero.ColliderSize.y)
        engine::AudioBus::Post("kova_ground_level1", Hero.EntityPtr());
}

// ---- getting hit ---------------------------------------------------------------------------

void GettingHit::OnEnter() {
    Hero.Play("GotHit");
    Hero.ResetPhysics();
    const engine::Vec2 push = Hero.FacingRight() ? engine::Vec2{-1, 0.5f} : engine::Vec2{1, 0.5f};
    Hero.Rb->AddForce(push * (HitPush * Hero.Rb->Mass()));
}

void GettingHit::OnUpdate() {
    if (Hero.AnimationDone()) Hero.StartMoving();
}

// ---- throwing ------------------------------------------------------------------------------

void Throwing::OnEnter() {
    originalDrag = Hero.Rb->Drag();
    projectileThrown = false;
    if (Hero.Footing->OnGround) {
        Hero.Play("Throw");
    } else {
        Hero.Play("ThrowAir");
        Hero.Rb->SetDrag(AirDrag);  // the hero all but hangs in the air while it throws
    }
    AttackAttempts& supply = Hero.ThrowingAttempts;
    if (!supply.Targets.empty()) {
        target = supply.Targets.front();
        supply.Targets.pop_front();
    }
    Hero.FaceToward(target);
}

void Throwing::OnExit() {
    Hero.Rb->SetDrag(originalDrag);
    // Taps beyond the last kunai are dropped; with kunai left they wait for a later throw.
    if (!Hero.ThrowingAttempts.Available()) Hero.ThrowingAttempts.ClearTargets();
}

void Throwing::OnUpdate() {
    if (!projectileThrown) {
        // A throw pose without its release mark still lets go at its end.
        if (Hero.AnimationDone()) Release();
        return;
    }
    if (Hero.ThrowingAttempts.PendingAttack())
        Start();  // the next queued tap, with a fresh animation
    else if (Hero.AnimationDone())
        Hero.StartMoving();
}

void Throwing::FrameAction(const std::string&) {
    if (!projectileThrown) Release();
}

void Throwing::ThrowEvent(engine::Vec2 touch) {
    // More taps than kunai left would be dropped anyway: the queue never outgrows the supply.
    AttackAttempts& supply = Hero.ThrowingAttempts;
    if (supply.Available() && static_cast<int>(supply.Targets.size()) < supply.Remaining())
        supply.Targets.push_back(touch);
}

void Throwing::Release() {
    projectileThrown = true;
    const engine::Entity& self = Hero.GetEntity();
    Projectiles* p = Projectiles::Take(Hero.Projectile, self.Position().xy(), self.Rotation());
    if (p) {
        p->SetTag("Enemy")->SetSpeed(ThrowSpeed)->SetDamage(::Hero::Damage::Throw);
        p->DisableOffscreen(false)->Throw(target);
    }
    lastReleased = p;
    ++released;
    if (!Hero.SprayAndPray) Hero.ThrowingAttempts.Use();
    engine::AudioBus::Post(ThrowSound(), Hero.EntityPtr());
}

const char* Throwing::ThrowSound() const {
    const Projectiles* kind = Hero.Projectile ? Hero.Projectile->Inspect<Projectiles>() : nullptr;
    if (kind && typeid(*kind) == typeid(Needle)) return "kova_throw_multi";
    if (kind && typeid(*kind) == typeid(Bomb)) return "kova_throw_bomb";
    return "kova_throw_single";
}

void Throwing::StealKunai() {
    if (!Skills::Steal.Enabled() || Hero.CurrentState() != &Hero.Dashing) return;
    AttackAttempts& supply = Hero.ThrowingAttempts;
    supply.ReclaimClamped(1);
    const bool twice = Skills::DoubleStealL.Enabled() ||
                       (Skills::DoubleStealS.Enabled() && Zindles::RandomUtil::Chance(0.5f));
    if (twice) supply.ReclaimClamped(1);
}

}  // namespace hero
