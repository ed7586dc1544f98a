#pragma once
// Powerup: a pickup that grants the hero a timed buff. It stands still where a spot placed it,
// or rises out of a combo's last kill and vanishes if nobody takes it. The hero takes it by
// touching it or dashing through it; it then flares its light marker, fades and goes back to the
// pool. Each kind says when it may appear (IsAvailable) and what its buff does (Activate).
#include <functional>
#include <memory>
#include <string_view>

#include "game/persistence/MonoCache.h"

namespace engine {
class Collider;
class RendererComponent;
class Rigidbody;
class Sprite;
class SpriteRenderer;
}  // namespace engine
namespace Zindles {
class Fade;
class Macro;
}  // namespace Zindles
class LightMarker;
class PowerupIndicator;

class Powerup : public MonoCache {
public:
    /// Seconds the taken pickup fades, and its light marker flares.
    static constexpr float FadeSeconds = 1;
    /// Upward speed of a pickup summoned by a combo, and how long it waits to be taken.
    static constexpr float RiseSpeed = 5;
    static constexpr float UntakenSeconds = 10;
    /// The buff lasts this much longer with the skill for longer buffs.
    static constexpr float LongerBuffFactor = 1.5f;

    Powerup();
    ~Powerup() override;

    /// How long the buff lasts, in seconds of game time.
    float Duration = 8;

    /// Whether this kind may appear now (which skill unlocks it).
    virtual bool IsAvailable() const { return true; }
    /// Applies the buff to the hero.
    virtual void Activate() {}

    /// Makes a freshly summoned pickup rise, and vanish if it is not taken in time.
    void Elevate();
    /// Takes the pickup, once, and only while a run is on.
    void HandleActivation();
    /// Takes the pickup after `delay` seconds of game time (at once for 0 or less).
    void HandleDelayedActivation(float delay);

    bool Taken() const { return activated; }
    /// The sprite shown on the pickup, also the buff's logo on the HUD.
    const engine::Sprite* Logo() const;
    /// Duration, or half as long again with the skill for longer buffs.
    float EffectiveDuration() const;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// The common start of a buff: a fresh indicator of the type, timed and logoed, with its
    /// ending event, or null without a HUD row.
    PowerupIndicator* MakeIndicator(std::string_view type, std::function<void()> ending);

private:
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::RendererComponent* renderer = nullptr;
    LightMarker* marker = nullptr;
    engine::Rigidbody* rb = nullptr;
    bool activated = false;
    // the farewell, built once for every use
    std::shared_ptr<Zindles::Fade> fade;
    std::shared_ptr<Zindles::Macro> farewell;
};
