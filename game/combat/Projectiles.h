#pragma once
// Projectiles: everything that flies and hurts on contact: the hero's kunai and their powerup
// kinds (Needle, Bomb, Ghost) and the kunai shooting enemies throw at the hero.
//
// A thrower takes an instance from the pool, configures it and throws it at a world point;
// from then on it flies by itself until it hits, is deflected, leaves the camera's view (when
// told to care) or reaches its lifetime, and then goes back to the pool:
//
//   if (Projectiles* kunai = Projectiles::Take(Kunai, from))   // Kunai: an engine::Template*
//       kunai->SetDamage(1)->SetSpeed(speed)->SetTag("Hero")->Throw(aim);
//
// SetTag and SetSpeed come before Throw (Throw uses the speed at once); DisableOffscreen comes
// after Take, since every activation turns the offscreen check back on.
//
// A fast kunai crosses a couple of units in one physics step, so a shield and the body behind
// it, or an enemy's feet and the ground, can start touching it in the same step. The overlaps
// a frame reports are therefore taken in the order the flight reaches them, nearest first,
// in the frame's update: a shield in front always turns the kunai away.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneReset.h"
#include "game/util/MonoDelayed.h"

namespace engine {
class Collider;
class Rigidbody;
class Sprite;
class Template;
class TrailRenderer;
}  // namespace engine

class Projectiles : public MonoDelayed {
public:
    /// Seconds of game time a thrown projectile lives; a deflected one this long after the bounce.
    static constexpr float Lifetime = 4;
    static constexpr float DeflectedLifetime = 2;
    /// Seconds between the turns toward the flight and the offscreen checks.
    static constexpr float CheckInterval = 0.1f;
    /// A hit on a collider named this is a head shot, worth this much more.
    static constexpr const char* HeadName = "Head";
    static constexpr float HeadShotBonus = 1.5f;
    /// The bounce off ground, thorns and shields: back at this share of the speed, spun and
    /// pulled down.
    static constexpr float DeflectSpeedFactor = -0.1f;
    static constexpr float DeflectTorque = 1500;
    static constexpr engine::Vec2 DeflectPull{0, -400};
    /// Overlaps kept for one frame; a projectile never reaches more before it is spent.
    static constexpr int MaxContacts = 8;

    Projectiles();
    ~Projectiles() override;

    // settings of the template
    /// Damage multiplier of this kind.
    float Multiplier = 1;
    /// Launch speed in world units per second; every thrower sets its own.
    float Speed = 0;
    /// Entity tag of the colliders this projectile damages: "Enemy" or "Hero".
    std::string TargetTag;
    /// This kind's icon, shown by the kunai counter.
    const engine::Sprite* Logo = nullptr;
    /// Parts, on the projectile's own entity.
    engine::Collider* Collider = nullptr;
    engine::Rigidbody* Rb = nullptr;
    engine::TrailRenderer* Trail = nullptr;

    /// An instance of `tpl` from the pool at `position`, turned `rotation` degrees, with no
    /// parent; null (and logged) without a pool, a template, or a projectile on it.
    static Projectiles* Take(engine::Template* tpl, engine::Vec2 position, float rotation = 0);
    /// Projectiles out of the pool right now, flying or dropping after a bounce.
    static int InFlight() { return inFlight; }

    // configuration, chained
    Projectiles* SetTag(std::string_view tag);
    Projectiles* SetSpeed(float speed);
    Projectiles* SetDamage(float damage);
    Projectiles* DisableOffscreen(bool disableWhenOffscreen);

    /// Launches toward the world point (an aim at the projectile's own spot flies along its
    /// up axis).
    virtual void Throw(engine::Vec2 target);
    /// Turns the body along its velocity at once (one set flying by hand).
    void FaceFlightNow();

    // questions
    /// The damage a hit deals: the set damage times this kind's multiplier.
    float CalculatedDamage() const { return InitialDamage * Multiplier; }
    bool OffscreenDisable() const { return offscreenDisable; }
    /// False once it bounced off something (it can hit nothing any more).
    bool Armed() const;

    // engine calls
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Takes the frame's overlaps in the order the flight reached them, and puts the
    /// projectile away once its time is up.
    void Update() override;
    /// Turns the projectile along its flight and puts it away once it is out of view.
    void DelayedUpdate() override;

protected:
    virtual void HitTarget(engine::Collider& other);
    virtual void Deflect(bool hitGround);
    virtual void InflictDamage(engine::Collider& other);

    /// Sets the damage a hit deals (stored as the set damage).
    void SetCalculatedDamage(float damage) { InitialDamage = damage; }
    /// Gives the projectile back to the pool after `seconds` of game time, instead of when it
    /// was due to go.
    void PutAwayIn(float seconds);
    /// Copies what a thrower set on this projectile into another of its kind.
    void CopyThrowInto(Projectiles& other) const;
    static float FlightAngle(engine::Vec2 velocity);

    /// The damage set by the thrower, before this kind's multiplier.
    float InitialDamage = 0;

private:
    void TakeContacts();
    /// Reacts to one overlap, first match wins: the target, the ground, thorns or a shield.
    void Touch(engine::Collider& other);
    /// How far along the flight the collider's box begins, from a point the projectile passed
    /// at the start of the frame.
    float ReachedAt(const engine::Collider& other) const;
    void ForgetContacts();
    void FaceFlight();
    bool OutOfView() const;
    void ShowHitMark(const engine::Collider& other, bool headShot) const;

    bool offscreenDisable = true;
    /// Game time at which it goes back to the pool.
    double putAwayAt = 0;
    /// This frame's overlaps, in the order they were reported. Held by handle: a body given
    /// back to the pool between the step and the update is not struck.
    std::array<engine::Handle<engine::Collider>, MaxContacts> contacts;
    int contactCount = 0;

    // Process-wide so the dump can read it without walking the pool; each scene starts at 0.
    static inline int inFlight = 0;
    static const engine::SceneReset inFlightReset;
};
