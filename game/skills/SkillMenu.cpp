/*
 * Keeps the points label in step with Skills, posts a sound on page changes and puts the default
 * node on show. Start subscribes to the points and fills the label, then DelayedStart runs 0.2
 * later for the pages and the default node. Both subscriptions are held as members.
 */
#include "game/skills/SkillMenu.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UiText.h"
#include "game/skills/SkillNode.h"
#include "game/skills/Skills.h"

namespace {

// Searches a child's whole subtree before its next sibling, so among duplicate names the first in
// that order wins; `entity` itself is not tested.
engine::Entity* FindBelow(engine::Entity& entity, const std::string& name) {
    for (engine::Entity* child : entity.Children()) {
        if (child->Name() == name) return child;
        if (engine::Entity* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void SkillMenu::Start() {
    if (Skills::Inst)
        pointsChanges = Skills::Inst->OnChange.SubscribeScoped([this] { UpdateAvailablePoints(); });
    // The nodes colour themselves first; the default node is then shown with its true state.
    Schedule([this] { DelayedStart(); }, 0.2f);
    UpdateAvailablePoints();
    if (Mask) Mask->SetEnabled(true);
}

void SkillMenu::DelayedStart() {
    // Subscribed only now, so a page change before this point makes no sound.
    if (SkillTree)
        pageChanges = SkillTree->OnPageChanged.SubscribeScoped(
            [this](int) { engine::AudioBus::Post("ui_skillnext", EntityPtr()); });
    if (SkillNode* node = Default.Get()) node->Activate(false);
}

void SkillMenu::UpdateAvailablePoints() {
    if (!AvailablePoints) return;
    const int points = Skills::Inst ? Skills::Inst->Points() : 0;
    AvailablePoints->Text = "Skill Points: " + std::to_string(points);
}

engine::Entity* SkillMenu::FindPart(const std::string& name) const {
    return FindBelow(GetEntity(), name);
}

std::string SkillMenu::SelectedKey() {
    const SkillNode* node = SkillNode::Selected();
    return node ? node->Key() : std::string();
}
