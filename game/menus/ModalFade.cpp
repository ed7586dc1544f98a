/*
 * Sets the panel's Interactable at once, then leaves the alpha to a fade run as a routine of the
 * host.
 */
#include "game/menus/ModalFade.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/PanelGroup.h"
#include "game/anim/Chain.h"
#include "game/anim/Fade.h"

void ModalFade::In(engine::Component& host, engine::PanelGroup* panel) {
    if (panel) {
        panel->Interactable = true;
        // The larger value wins: a panel caught fading out at 0.6 stays there instead of dropping
        // to 0.01.
        panel->Alpha = std::max(panel->Alpha, ShieldingAlpha);
    }
    Zindles::Fade::To(1, Seconds)->Realtime(true)->Using<engine::PanelGroup>()->Start(host);
}

void ModalFade::Out(engine::Component& host, engine::PanelGroup* panel,
                    std::function<void()> hidden) {
    if (panel) panel->Interactable = false;
    Zindles::Chain::Sequence(
        {Zindles::Fade::To(0, Seconds)->Realtime(true)->Using<engine::PanelGroup>(),
         std::move(hidden)})
        ->Start(host);
}
