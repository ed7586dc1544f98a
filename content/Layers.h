#pragma once
// The game's physics layers and which of them meet. Every entity's layer is one of these.
namespace content {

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
}  // namespace Layer

/// Names the layers ("Ground", "Enemy", ...) and sets the collision matrix.
void SetUpLayers();

}  // namespace content
