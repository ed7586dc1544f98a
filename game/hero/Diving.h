#pragma once
// Diving: the downward finisher. Charged, the hero plunges straight down nose first and, where
// it lands, sets off one blast per firefly, each wider than the last.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/hero/HeroState.h"

namespace engine {
class Sprite;
}

namespace hero {

class Diving : public HeroState {
public:
    explicit Diving(::Hero& owner);
    const char* Name() const override { return "Diving"; }

    static constexpr float DiveSpeed = 150;
    // the i-th firefly's blast, from 0, is (1 + i / 2) times the first one
    static constexpr float RingStep = 0.5f;
    static constexpr float FirstRadius = 20;
    static constexpr float FirstStrength = 5;
    static constexpr float FirstRampUp = 0.15f;
    static constexpr float FadeAway = 0.5f;
    /// The rings glow like the fireflies they come from.
    static constexpr engine::Color RingColor{0.9f, 1, 0.6f, 0.75f};

    /// The rings' picture, the blast disc's width (the disc's own when left empty).
    const engine::Sprite* RingSprite = nullptr;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    bool TakeDamageEvent(DamageType, float) override { return false; }

private:
    /// The landing: the blasts, then the recovery.
    void InflictDamage();

    engine::Subscription landing;
    const std::vector<std::string> targetTags{"Enemy"};
};

}  // namespace hero
