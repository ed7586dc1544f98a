#pragma once
// The projectile templates: the hero's kunai, its powerup kinds (needle fan, bomb, ghost) and
// the kunai shooting enemies throw, all pooled.
namespace engine {
class Scene;
}

namespace content {

/// Template paths, for the hero, the powerups and the enemies' Kunai setting.
inline constexpr const char* HeroKunaiPath = "Projectiles/Kunai";
inline constexpr const char* NeedlePath = "Projectiles/Needle";
inline constexpr const char* BombPath = "Projectiles/Bomb";
inline constexpr const char* GhostPath = "Projectiles/Ghost";
inline constexpr const char* EnemyKunaiPath = "Projectiles/EnemyKunai";

/// Registers the five projectile templates. Load the sprites first ("combat/kunai", ...).
void RegisterProjectileTemplates(engine::Scene& scene);

}  // namespace content
