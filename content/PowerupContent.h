#pragma once
// The powerups: the pickup of every kind with its light marker and bobbing art, the HUD row of
// running buffs and its indicator, the spots of the enemy setups, and the mouse's second scheme
// (press and release) with its "ClickDash" preference.
#include <string_view>

namespace engine {
class Entity;
class Scene;
}  // namespace engine
class Cacher;

namespace content {

inline constexpr const char* IndicatorPath = "Powerups/Indicator";
inline constexpr const char* FlyerPowerupPath = "Powerups/Flyer";
inline constexpr const char* PiercerPowerupPath = "Powerups/Piercer";
inline constexpr const char* SprayPowerupPath = "Powerups/Spray";
inline constexpr const char* ClonePowerupPath = "Powerups/Clone";
inline constexpr const char* NeedlePowerupPath = "Powerups/Needle";
inline constexpr const char* BombPowerupPath = "Powerups/Bomb";
inline constexpr const char* GhostPowerupPath = "Powerups/Ghost";
/// The shadow clone's template (registered with the moves), summoned by the clone buff.
inline constexpr const char* ShadowClonePath = "ShadowClone";

/// Registers every pickup and the indicator, lists them on the pool and builds, inactive, the
/// powerup manager, the HUD row and the mouse's schemes. Register the projectiles first.
engine::Entity* BuildBuffs(engine::Scene& scene, Cacher& pool);
/// Puts the setup's powerup spot, if its plan has one, into a setup being built.
void AddPowerupSpot(engine::Entity& setup, std::string_view setupPath);

}  // namespace content
