#pragma once
// The tutorial: its lessons on the tutorial platform (the manager, the guide points, the markers
// and the lessons' enemies), the pointer arrows and the blocking mask of the skill lesson.

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// Registers "Pointer", "PointerUI" and "BlockingMask". Load the sprites first.
void RegisterTutorialTemplates(engine::Scene& scene);

/// Puts the lessons on a tutorial platform being built (its left end at its own x = 0, its
/// surface at y = 0). Register the enemy templates first.
void AddTutorialLessons(engine::Entity& platform);

/// Where the lessons' parts stand on the platform, from its left end.
namespace tutorial_layout {
// Each lesson's marker stands at most 18 units ahead of where the hero waits for it: on a phone
// held upright the view shows little more than that ahead of the hero.
inline constexpr float GuideXs[] = {10, 30, 58};
inline constexpr float ShotEnemyX = 27;      // shot in the kunai lesson
inline constexpr float DashedEnemyX = 50;    // the flyer the third dash kills
inline constexpr float DashedEnemyY = 6;
inline constexpr float ShieldEnemyX = 70;    // the dash at it is turned away
inline constexpr float FinishedEnemyX = 86;  // the finishing throw's
}  // namespace tutorial_layout

}  // namespace content
