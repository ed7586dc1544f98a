/*
 * Keeps an on/off value and mirrors it in the checkmark's alpha.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    // The value and checkmark change before the event, so listeners already see the new state.
    SetIsOnWithoutNotify(value);
    OnValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckmark();
}

void Toggle::PointerClick() {
    SetIsOn(!isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (UiGraphic* mark = Checkmark.Get()) mark->SetShownAlpha(isOn ? 1.0f : 0.0f);
}

}  // namespace engine
