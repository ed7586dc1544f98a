#pragma once
// DamagedBlink: after the hero is hit, the sprite that carries this component pulses toward grey
// for a while (three pulses a second), then takes its own colour back.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class Hero;

class DamagedBlink : public engine::Component {
public:
    static constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1};
    static constexpr float PulsesPerSecond = 3;

    /// Length of the blinking in seconds of game time.
    float Duration = 1.5f;

    /// Starts the blink from its beginning; a blink under way starts over. Does nothing before
    /// the component's first frame or while it is switched off.
    void Blink();
    /// The sprite's colour before its first frame.
    engine::Color OriginalColor() const { return originalColor; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Blinking();

    engine::Color originalColor{1, 1, 1, 1};
    engine::SpriteRenderer* sr = nullptr;
    engine::Subscription hitSubscription;
};
