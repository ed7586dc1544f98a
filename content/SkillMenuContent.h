#pragma once
// The skill menu page: every skill of the catalogue as a node of the tree, over three pages,
// the points label, the information panel ("Skill Info" with its "Buy" button) and "Back".
#include <functional>

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// How far above the start menu the skill menu page sits, in interface units.
inline constexpr float SkillMenuRise = 900;

/// Registers "LineUI", the connecting line of the skill tree.
void RegisterSkillTreeTemplates(engine::Scene& scene);

/// Builds the skill menu page as a child of `container` (the sliding menus), SkillMenuRise
/// above the start menu page, and returns it. "Back" calls `back`. Registers the line template
/// if it is not yet there; the Skills component should exist (it is built first).
engine::Entity* BuildSkillMenuPage(engine::Scene& scene, engine::Entity* container,
                                   std::function<void()> back);

}  // namespace content
