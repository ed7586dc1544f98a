#pragma once
// The combat effects' templates (blast discs, ray beams, slash marks) and the scene's skill
// catalogue and sound players.
namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// Registers "BombBlaster", "RayBlaster", "DamageSing" and the projectiles. Load the sprites
/// first: the templates take "combat/blast_disc", "combat/ray_beam", "combat/slash_mark" and
/// the kunai drawings from them.
void RegisterCombatTemplates(engine::Scene& scene);

/// The hit pause and the combo counter ("Combat"), built inactive.
engine::Entity* BuildHitPauseAndCombo(engine::Scene& scene);

/// The skill catalogue's entity ("Skills"), built inactive. Activating it loads "skillzers.dat".
engine::Entity* BuildSkills(engine::Scene& scene);

/// The sound players ("SoundPlayers", one child per player with its clips), built inactive.
engine::Entity* BuildSoundPlayers(engine::Scene& scene);

}  // namespace content
