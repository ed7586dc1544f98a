#pragma once
// The enemies: a template for every kind (ground and flying fighters and shooters, shield
// bearers among them, and the spore), the kunai the shooters throw, and the enemy setups the
// platforms draw from, whose markers pick the kinds the level allows.
#include <string>

namespace engine {
class Entity;
class Scene;
}  // namespace engine
class SetupCollection;
class Cacher;

namespace content {

/// The template paths of the enemy kinds, as the state dump names them.
inline constexpr const char* GroundFighter = "Enemy/GroundFighter";
inline constexpr const char* GroundShooter = "Enemy/GroundShooter";
inline constexpr const char* FlyingFighter = "Enemy/FlyingFighter";
inline constexpr const char* FlyingShooter = "Enemy/FlyingShooter";
inline constexpr const char* GroundFighterShield = "Enemy/GroundFighterShield";
inline constexpr const char* GroundShooterShield = "Enemy/GroundShooterShield";
inline constexpr const char* FlyingFighterShield = "Enemy/FlyingFighterShield";
inline constexpr const char* Spore = "Enemy/Spore";
/// The most of one enemy kind the course holds at once (a marker whose kind is all out stays
/// empty), and what the pool is filled with at start-up; spores split up to their own bound.
inline constexpr int MostEnemiesOfAKind = 8;
/// Registers every enemy kind and the enemy setups ("Setup/..."). Load the sprites and
/// animations first, and register the combat templates before (the shooters throw the
/// projectile "Projectiles/EnemyKunai"); call before the platforms are first built.
void RegisterEnemyTemplates(engine::Scene& scene);

/// Gives a platform being built the setups drawn up for its kind (by its template path) and
/// returns them, or null when that kind of platform carries no enemies.
/// Lists, on the pool, every enemy kind to its bound, to be made at start-up.
void PreloadEnemies(engine::Scene& scene, Cacher& pool);

SetupCollection* AddEnemySetups(engine::Entity& platform, const std::string& platformPath);

}  // namespace content
