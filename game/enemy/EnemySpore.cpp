/*
 * Runs a spore from pool to pool and passes blows and updates to its current state. A blow
 * accepted by TakeDamage reaches that state as HitEvent; once the hit animation is done the spore
 * floats again, and leaving the hit state calls Split. Copies come from Cacher and run this same
 * code, so they can split in turn. OnDisable undoes what a split changed, because the same
 * instance is used again.
 */
#include "game/enemy/EnemySpore.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/FloatingSpore.h"
#include "game/enemy/GettingHitSpore.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/util/AnimatorHelper.h"

namespace enemy {

EnemySpore::EnemySpore() = default;

EnemySpore::~EnemySpore() = default;

bool EnemySpore::TakeDamage(float, DamageType type, DamageSpot) {
    if (std::find(ignoredDamageTypes.begin(), ignoredDamageTypes.end(), type) !=
        ignoredDamageTypes.end())
        return false;
    // The hit state ignores this event, yet the blow still counts as accepted.
    state->HitEvent();
    return true;
}

void EnemySpore::Play(std::string_view animation) {
    if (Animator) Zindles::AnimatorHelper::Replay(*Animator, animation);
}

bool EnemySpore::AnimationDone() const {
    // With nothing to play the hit counts as finished, so the spore cannot stick in that state.
    if (!Animator || !Animator->Controller) return true;
    return Zindles::AnimatorHelper::IsDone(*Animator);
}

// ---- the split -----------------------------------------------------------------------------

void EnemySpore::Split() {
    engine::Entity& e = GetEntity();
    const engine::Vec3 scale = e.LocalScale();
    // A spore at scale 1 splits to 0.5 and then to 0.25, which is under 0.3 and ends the chain.
    if (scale.x < SmallestSplitting) return;
    const int n = SporeMultiplication;
    int angle = 0;
    for (int i = 0; i < n; ++i) {
        // Counted anew for each copy, since every release can bring the kind closer to the bound.
        if (ActiveOfMyKind() >= MostAtOnce) break;
        ReleaseCopy(static_cast<float>(angle));
        // Four copies leave at 0, 90, 180 and 270 degrees; with no copies the loop, and so this
        // division, never runs.
        angle += 360 / n;
    }
    // Halved only after the loop, because ReleaseCopy takes half of the scale it finds here.
    e.SetLocalScale(scale * 0.5f);
    engine::AudioBus::Post("fluffy_trigger", &e);
}

void EnemySpore::ReleaseCopy(float angle) {
    if (!SporeTemplate || !Cacher::Inst) return;
    engine::Entity& e = GetEntity();
    EnemySpore* copy = Cacher::Inst->Reuse<EnemySpore>(SporeTemplate, e.Position(), 0, e.Parent());
    if (!copy || copy == this) return;
    if (copy->Rb) {
        copy->Rb->SetRotation(angle);
        // The star turns with the spore: at a rotation of 30, the copy for angle 90 flies off
        // along 120 degrees.
        const float turn = (Rb ? Rb->Rotation() : e.Rotation()) + angle;
        const float mass = Rb ? Rb->Mass() : 1.0f;
        copy->Rb->AddForce(engine::RotateDeg({1, 0}, turn) * (mass * SplitForce),
                           engine::ForceMode::Force);
    }
    copy->GetEntity().SetLocalScale(e.LocalScale() * 0.5f);
}

int EnemySpore::ActiveOfMyKind() const {
    if (!Cacher::Inst) return 0;
    const std::vector<MonoCache*>* all = Cacher::Inst->InstancesOf(SporeTemplate);
    if (!all) return 0;
    return static_cast<int>(std::count_if(all->begin(), all->end(), [](const MonoCache* c) {
        // Instances waiting in the pool are in the list too and must not count.
        return !c->Reusable && c->IsActiveAndEnabled();
    }));
}

// ---- engine calls --------------------------------------------------------------------------

void EnemySpore::Awake() {
    // Both states must exist before OnEnable starts Floating, and before a blow or update uses the
    // state unchecked.
    floating = std::make_unique<enemy::FloatingSpore>(*this);
    gettingHit = std::make_unique<enemy::GettingHitSpore>(*this);
    Floating = floating.get();
    GettingHit = gettingHit.get();
    state = Floating;  // current without being entered
    if (Rb) Rb->SetRotation(static_cast<float>(engine::Random::Range(0, 180)));
}

void EnemySpore::OnEnable() {
    if (Rb) Rb->SetAngularVelocity(Spin);
    // StopTouching may have switched these off during the previous use.
    if (Collider) Collider->SetEnabled(true);
    if (Touch) Touch->SetEnabled(true);
    Floating->Start();
    Listen();
}

void EnemySpore::Listen() {
    // Kept for the spore's whole life (both outlive it), so a reuse costs no new subscription;
    // a spore in the pool lets both pass.
    if (GameplayManager* gm = GameplayManager::Inst; gm && !playEnd.Active())
        playEnd = gm->OnStop.SubscribeScoped([this] { StopTouching(); });
    // Between plays the course is cleared of spores: they go home when the hero does.
    if (Hero* hero = Hero::Inst; hero && !heroHome.Active())
        heroHome = hero->AutoPilot.Waiting.Event.SubscribeScoped([this] { GoHome(); });
}

void EnemySpore::GoHome() {
    // The subscription lasts while the spore is pooled, so an inactive one has to be skipped.
    if (GetEntity().ActiveInHierarchy()) Disable();
}

void EnemySpore::OnDestroy() {
    // The callbacks capture this spore and must not outlive it.
    playEnd.Release();
    heroHome.Release();
}

void EnemySpore::OnDisable() {
    GetEntity().SetLocalScale({1, 1, 1});
    // Put away mid-hit, it must not split when it next comes out of the pool.
    state = Floating;
}

void EnemySpore::StopTouching() {
    if (!GetEntity().ActiveInHierarchy()) return;
    if (Collider) Collider->SetEnabled(false);
    if (Touch) Touch->SetEnabled(false);
}

void EnemySpore::Update() {
    state->OnUpdate();
}

void EnemySpore::OnTriggerEnter(engine::Collider& other) {
    if (other.GetEntity().Tag() != "Hero") return;
    if (Hero* hero = Hero::Inst)
        hero->TakeDamage(TouchDamage, DamageType::Thorn, DamageSpot::Overall);
}

}  // namespace enemy
