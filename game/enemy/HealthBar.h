#pragma once
// HealthBar: an enemy's health, and the small bar above it that shows what is left.

#include "engine/core/Component.h"

class HealthBar : public engine::Component {
public:
    int Health = 0;
    int InitialHealth = 0;

    /// Full health of `health` (at least 1 is shown as a full bar).
    void Setup(int health);
    /// Lowers the health by `amount`, never below 0.
    void Reduce(int amount);
    bool HasHealthLeft() const { return Health > 0; }
};
