#pragma once
// Toggle: an on/off switch; a click flips it. The checkmark graphic shows while it is on.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Toggle : public Selectable {
public:
    Handle<UiGraphic> Checkmark;
    /// Raised with the new value whenever the value changes (by a click or by SetIsOn).
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    /// Changes the value; listeners hear of it only if it really changed.
    void SetIsOn(bool value);
    /// Changes the value quietly (restoring a saved setting before anyone listens).
    void SetIsOnWithoutNotify(bool value);

    void PointerClick() override;
    void Awake() override;

private:
    void ShowCheckmark();
    bool isOn = false;
};

}  // namespace engine
