/*
 * Answers for an entity by walking from it up through its parents, counting a group on the entity
 * itself and skipping disabled groups.
 */
#include "engine/ui/PanelGroup.h"

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace engine {

bool PanelGroup::AllowsInteraction(const Entity& entity) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        const PanelGroup* group = e->GetComponent<PanelGroup>();
        if (group && group->Enabled() && !group->Interactable) return false;
    }
    return true;
}

float PanelGroup::AlphaAt(const Entity& entity) {
    float alpha = 1;
    for (const Entity* e = &entity; e; e = e->Parent()) {
        const PanelGroup* group = e->GetComponent<PanelGroup>();
        // Clamped group by group, so an Alpha of 2 cannot make up for a 0.5 elsewhere.
        if (group && group->Enabled()) alpha *= Clamp01(group->Alpha);
    }
    return alpha;
}

}  // namespace engine
