#pragma once
// SkillMenu: the screen where the player spends skill points: the paged skill tree behind its
// mask, the points label ("Skill Points: 12") and the information panel with "Buy". Turning a
// page sounds "ui_skillnext"; on opening, the default node is shown in the panel, silently.
//
// The tutorial's skill lesson reaches the default node and the panel's parts ("Skill Info",
// "Buy", "Back") through Inst.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Entity;
class Mask;
class PagedScrollView;
class UiText;
}  // namespace engine
class SkillNode;

class SkillMenu : public MonoSingleton<SkillMenu> {
public:
    /// Selected when the menu opens.
    engine::Handle<SkillNode> Default;
    /// Clips the paged tree to its viewport.
    engine::Handle<engine::Mask> Mask;
    engine::Handle<engine::PagedScrollView> SkillTree;
    engine::Handle<engine::UiText> AvailablePoints;

    void UpdateAvailablePoints();
    /// The first entity of that name in the menu ("Skill Info", "Buy", "Back"), or null.
    engine::Entity* FindPart(const std::string& name) const;
    /// The selected node's skill key, or empty.
    static std::string SelectedKey();

    void Start() override;

private:
    void DelayedStart();

    engine::Subscription pointsChanges;
    engine::Subscription pageChanges;
};
