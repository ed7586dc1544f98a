#pragma once
// HealthBar: an enemy's health, and the small bar above it that shows what is left. The bar's
// entity is the fill: its horizontal scale is the share of health left, about its centre, so
// the bar reads the same whichever way the enemy faces. The frame behind it, when there is one,
// goes with the last point of health.

#include "engine/core/Component.h"

namespace engine {
class RendererComponent;
}

class HealthBar : public engine::Component {
public:
    // settings
    /// The bar's backing, hidden with the fill once no health is left (may be null).
    engine::RendererComponent* Frame = nullptr;

    int Health = 0;
    int InitialHealth = 0;

    /// Full health of `health`, shown as a full bar.
    void Setup(int health);
    /// Lowers the health by `amount`, never below 0.
    void Reduce(int amount);
    bool HasHealthLeft() const { return Health > 0; }
    /// The share of health left as the bar shows it: its horizontal scale.
    float Progress() const;

    void Awake() override;

private:
    void UpdateBar();

    engine::RendererComponent* fill = nullptr;
};
