/*
 * Works out a control's usability and tint afresh on each call, from its own state and the panel
 * groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/ui/PanelGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && PanelGroup::AllowsInteraction(GetEntity());
}

engine::Color Selectable::StateColor() const {
    // Disabled wins over pressed, so a control that is barred under a finger changes tint even
    // while its press count is positive.
    if (!IsInteractable()) return DisabledColor;
    return IsPressed() ? PressedColor : NormalColor;
}

void Selectable::ApplyTint() {
    if (UiGraphic* graphic = TargetGraphic.Get()) graphic->SetStateTint(StateColor());
}

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = GetEntity().GetComponent<UiGraphic>();
}

void Selectable::OnDisable() {
    // A control switched off mid-press comes back unpressed.
    presses = 0;
    ApplyTint();
}

}  // namespace engine
