#pragma once
// The game's physics layers: the number every entity's layer is, and the name the physics
// world knows it by. Content sets the world up from this table; game code asks by number, so a
// layer is named in one place only.
#include <array>

namespace Layer {
inline constexpr int Default = 0;
inline constexpr int Ground = 1;
inline constexpr int Hero = 2;
inline constexpr int Enemy = 3;
inline constexpr int Shield = 4;
inline constexpr int Powerup = 5;
inline constexpr int Projectile = 6;
inline constexpr int Sensor = 7;   // hero's footing, aggro ranges, guides, thorns
inline constexpr int Effects = 8;  // blasts, beams, fireflies, marks
inline constexpr int UI = 9;
inline constexpr int Count = 10;

/// Each layer's name, by number.
inline constexpr std::array<const char*, Count> Names{"Default", "Ground",  "Hero",       "Enemy",
                                                      "Shield",  "Powerup", "Projectile", "Sensor",
                                                      "Effects", "UI"};

/// The mask that selects the given layers in a physics query.
template <class... Layers>
constexpr unsigned MaskOf(Layers... layers) {
    return (0u | ... | (1u << layers));
}
}  // namespace Layer
