#include "game/combat/Projectiles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/camera/MainCam.h"
#include "game/combat/DamageSing.h"
#include "game/core/IActor.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/util/ComponentHelper.h"
#include "game/util/VectorHelper.h"

namespace {
constexpr float HitMarkSeconds = 0.25f;
constexpr float HeadMarkSize = 1.5f;
constexpr float BodyMarkSize = 1;
constexpr float MarkSlant = 45;

/// The sign with 0 counted as positive.
float SignOf(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

/// Degrees in [0, 360).
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}
}  // namespace

const engine::SceneReset Projectiles::inFlightReset{[] { inFlight = 0; }};

Projectiles::Projectiles() {
    interval = CheckInterval;
    TargetTag.reserve(8);
}

Projectiles::~Projectiles() = default;

Projectiles* Projectiles::Take(engine::Template* tpl, engine::Vec2 position, float rotation) {
    if (!Cacher::Inst) {
        engine::Log::Error("Projectiles: no pool to take a projectile from");
        return nullptr;
    }
    if (!tpl) {
        engine::Log::Error("Projectiles: nothing to throw (no template)");
        return nullptr;
    }
    auto* p = Cacher::Inst->Reuse<Projectiles>(tpl, engine::Vec3(position), rotation, nullptr);
    if (!p) engine::Log::Error("Projectiles: template ", tpl->Path(), " is no projectile");
    return p;
}

// ---- configuration -------------------------------------------------------------------------

Projectiles* Projectiles::SetTag(std::string_view tag) {
    TargetTag.assign(tag);
    return this;
}

Projectiles* Projectiles::SetSpeed(float speed) {
    Speed = speed;
    return this;
}

Projectiles* Projectiles::SetDamage(float damage) {
    InitialDamage = damage;
    return this;
}

Projectiles* Projectiles::DisableOffscreen(bool disableWhenOffscreen) {
    offscreenDisable = disableWhenOffscreen;
    return this;
}

void Projectiles::CopyThrowInto(Projectiles& other) const {
    other.TargetTag.assign(TargetTag);
    other.Speed = Speed;
    other.InitialDamage = InitialDamage;
}

bool Projectiles::Armed() const {
    return Collider && Collider->Enabled();
}

// ---- flight --------------------------------------------------------------------------------

void Projectiles::Throw(engine::Vec2 target) {
    if (!Rb) return;
    engine::Vec2 direction = (target - Rb->Position()).Normalized();
    if (direction == engine::Vec2{}) direction = engine::RotateDeg({0, 1}, Rb->Rotation());
    Rb->SetVelocity(direction * Speed);
    // Faces its flight from the first frame, not a tenth of a second later.
    FaceFlightNow();
    DelayedUpdate();
}

void Projectiles::FaceFlightNow() {
    // At once, not at the next step: the first step already sweeps the reach along the flight.
    if (Rb && Rb->Velocity() != engine::Vec2{}) Rb->SetRotation(FlightAngle(Rb->Velocity()));
}

float Projectiles::FlightAngle(engine::Vec2 velocity) {
    // The signed angle from the up axis to the flight: the kunai's point leads.
    return engine::PortableMath::Atan2(-velocity.x, velocity.y) * engine::Rad2Deg;
}

void Projectiles::DelayedUpdate() {
    if (Armed()) FaceFlight();
    if (offscreenDisable && OutOfView()) Disable();
}

void Projectiles::FaceFlight() {
    if (!Rb) return;
    const engine::Vec2 v = Rb->Velocity();
    if (v == engine::Vec2{}) return;
    Rb->MoveRotation(FlightAngle(v));
}

bool Projectiles::OutOfView() const {
    // Before the camera has measured its view nothing can be judged off screen.
    MainCam* cam = MainCam::Inst;
    if (!cam || !cam->Measured()) return false;
    return !cam->BoundsOnZ().Contains(GetEntity().Position());
}

void Projectiles::PutAwayIn(float seconds) {
    // A deadline of its own rather than a scheduled call: every throw would otherwise leave
    // a cancelled call behind in the scene's schedule.
    putAwayAt = engine::Time::NowPrecise() + seconds;
}

// ---- contacts ------------------------------------------------------------------------------

void Projectiles::OnTriggerEnter(engine::Collider& other) {
    if (!Armed()) return;
    const std::string& tag = other.GetEntity().Tag();
    const bool concerns = tag == TargetTag || tag == "Ground" || tag == "Thorn" || tag == "Shield";
    // Anything else it flies through.
    if (!concerns || contactCount >= MaxContacts) return;
    contacts[static_cast<std::size_t>(contactCount++)] = &other;
}

void Projectiles::Update() {
    if (contactCount > 0) TakeContacts();
    // Game time: a pause holds the lifetime with everything else.
    constexpr double TimeSlack = 1e-7;
    if (GetEntity().ActiveInHierarchy() && engine::Time::NowPrecise() + TimeSlack >= putAwayAt)
        Disable();
}

void Projectiles::TakeContacts() {
    // Nearest first: a small insertion sort of the frame's few overlaps.
    std::array<std::pair<float, int>, MaxContacts> order;
    const int n = contactCount;
    for (int i = 0; i < n; ++i) {
        const engine::Collider* c = contacts[static_cast<std::size_t>(i)].Get();
        order[static_cast<std::size_t>(i)] = {c ? ReachedAt(*c) : 0, i};
    }
    for (int i = 1; i < n; ++i)
        for (int k = i; k > 0 && order[k].first < order[k - 1].first; --k)
            std::swap(order[k], order[k - 1]);
    for (int i = 0; i < n; ++i) {
        // A hit or a bounce spends it (a ghost flies on through all of them).
        if (!Armed() || !GetEntity().ActiveInHierarchy()) break;
        if (engine::Collider* c = contacts[static_cast<std::size_t>(order[i].second)].Get())
            Touch(*c);
    }
    ForgetContacts();
}

void Projectiles::Touch(engine::Collider& other) {
    const std::string& tag = other.GetEntity().Tag();
    if (tag == TargetTag)
        HitTarget(other);
    else if (tag == "Ground")
        Deflect(true);
    else if (tag == "Thorn" || tag == "Shield")
        Deflect(false);
}

float Projectiles::ReachedAt(const engine::Collider& other) const {
    const engine::Vec2 v = Rb ? Rb->Velocity() : engine::Vec2{};
    const engine::Vec2 dir = v.Normalized();
    const engine::Bounds box = other.WorldBounds();
    if (dir == engine::Vec2{}) return 0;  // hanging still: as reported
    // A point behind it by more than a frame of flight (at most four steps) and its reach.
    constexpr float StepsPerFrame = 4;
    constexpr float ReachSlack = 2;
    const float back =
        v.Length() * StepsPerFrame * static_cast<float>(engine::Time::FixedDelta) + ReachSlack;
    const engine::Vec2 o = GetEntity().Position().xy() - dir * back;
    // Where the line from there enters the box (the slab method); a box it only grazes with
    // its width counts from the box's middle.
    float enter = -1e30f, leave = 1e30f;
    const float from[2] = {o.x, o.y}, d[2] = {dir.x, dir.y};
    const float lo[2] = {box.Min.x, box.Min.y}, hi[2] = {box.Max.x, box.Max.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) leave = -1e30f;
            continue;
        }
        float t1 = (lo[axis] - from[axis]) / d[axis], t2 = (hi[axis] - from[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    if (leave >= enter && leave >= 0) return std::max(enter, 0.0f);
    return engine::Vec2::Dot(box.Center() - o, dir);
}

void Projectiles::ForgetContacts() {
    for (int i = 0; i < contactCount; ++i) contacts[static_cast<std::size_t>(i)].Reset();
    contactCount = 0;
}

void Projectiles::HitTarget(engine::Collider& other) {
    InflictDamage(other);
    Disable();
}

void Projectiles::InflictDamage(engine::Collider& other) {
    const bool headShot = other.GetEntity().Name() == HeadName;
    IActor* target = Zindles::ComponentHelper::GetComponentInParentOrSelf<IActor>(other);
    if (!target) {
        // A target-tagged collider with no actor above it: the scene's author forgot one.
        engine::Log::Error("Projectiles: ", other.GetEntity().Name(), " has no actor to damage");
        return;
    }
    const float amount = CalculatedDamage() * (headShot ? HeadShotBonus : 1.0f);
    const DamageSpot spot = headShot ? DamageSpot::Head : DamageSpot::Body;
    if (!target->TakeDamage(amount, DamageType::Projectile, spot)) return;
    ShowHitMark(other, headShot);
    if (TargetTag == "Enemy") engine::AudioBus::Post("enemy_kniife_hit", EntityPtr());
}

void Projectiles::ShowHitMark(const engine::Collider& other, bool headShot) const {
    const engine::Vec2 at =
        (GetEntity().Position().xy() + other.GetEntity().Position().xy()) * 0.5f;
    const float c = Wrap360(GetEntity().Rotation()) - 180;
    DamageSing::Create(at, c - MarkSlant * SignOf(c), headShot ? HeadMarkSize : BodyMarkSize,
                       HitMarkSeconds);
}

void Projectiles::Deflect(bool hitGround) {
    if (Collider) Collider->SetEnabled(false);
    if (Trail) Trail->Emitting = false;
    if (Rb) {
        const engine::Vec2 v = Rb->Velocity() * DeflectSpeedFactor;
        Rb->SetVelocity(v);
        Rb->AddTorque(DeflectTorque * SignOf(-v.x));
        Rb->AddForce(DeflectPull);
    }
    PutAwayIn(DeflectedLifetime);
    // The clink is the hero's to hear, wherever the kunai fell.
    const engine::Entity* hero = Hero::Inst ? Hero::Inst->EntityPtr() : nullptr;
    engine::AudioBus::Post(hitGround ? "knife_ground" : "shield_block_knife", hero);
}

// ---- the pool ------------------------------------------------------------------------------

void Projectiles::Awake() {
    engine::Entity& e = GetEntity();
    if (!Collider) Collider = e.GetComponent<engine::Collider>();
    if (!Rb) Rb = e.GetComponent<engine::Rigidbody>();
    if (!Trail) Trail = e.GetComponentInChildren<engine::TrailRenderer>(true);
}

void Projectiles::OnEnable() {
    MonoDelayed::OnEnable();
    ++inFlight;
    offscreenDisable = true;
    if (Collider) Collider->SetEnabled(true);
    if (Trail) Trail->Emitting = true;
    if (Rb) Rb->SetAngularVelocity(0);
    PutAwayIn(Lifetime);
}

void Projectiles::OnDisable() {
    MonoDelayed::OnDisable();
    --inFlight;
    ForgetContacts();
}
