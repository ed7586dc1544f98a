/*
 * Pulses the sprite between its own colour and grey after each hit on the hero. Start remembers
 * the colour that both the end of a blink and OnDisable restore.
 */
#include "game/combat/DamagedBlink.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hero/Hero.h"

namespace {
/// Goes 0 → length → 0 as t grows by twice the length, and again.
float PingPong(float t, float length) {
    // For length 1 and t = 1.5 the cycle is 1.5, giving 1 - 0.5 = 0.5 on the way down.
    const float cycle = std::fmod(std::fabs(t), 2 * length);
    return length - std::fabs(cycle - length);
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}
}  // namespace

void DamagedBlink::Start() {
    sr = GetEntity().GetComponent<engine::SpriteRenderer>();
    if (sr) originalColor = sr->Color;
    if (Hero::Inst) {
        hitSubscription = Hero::Inst->GettingHit.Event.SubscribeScoped([this] { Blink(); });
    }
}

void DamagedBlink::Blink() {
    if (!sr || !IsActiveAndEnabled()) return;
    // A new hit restarts the full duration, and two routines never write the colour at once.
    StopAllRoutines();
    StartRoutine(Blinking());
}

engine::Routine DamagedBlink::Blinking() {
    const double start = engine::Time::NowPrecise();
    for (;;) {
        co_await engine::EndOfFrame{};
        if (engine::Time::NowPrecise() - start >= Duration) break;
        // One pulse spans two units of phase, hence the 2. The phase follows the game clock, not
        // the hit, so a blink may begin part-way to grey.
        const float p = PingPong(engine::Time::Now() * 2 * PulsesPerSecond, 1);
        sr->Color = Mix(originalColor, Grey, p);
    }
    sr->Color = originalColor;
}

void DamagedBlink::OnDisable() {
    // A blink cut short by switching the sprite off must not leave it grey.
    if (sr) sr->Color = originalColor;
}

void DamagedBlink::OnDestroy() {
    hitSubscription.Release();
}
