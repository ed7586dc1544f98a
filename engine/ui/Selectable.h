#pragma once
// Selectable: the part buttons and toggles share: whether the player can use it, the
// graphic it tints while pressed or disabled, and the press it is under.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Selectable : public Component {
public:
    bool Interactable = true;
    /// Tinted by state; when unset, the first graphic on the control's own entity.
    Handle<UiGraphic> TargetGraphic;
    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Its own flag, active and enabled, and allowed by every panel group above it.
    bool IsInteractable() const;
    /// Whether a finger that went down on it is still down.
    bool IsPressed() const { return presses > 0; }
    /// The tint of its current state (disabled, pressed or normal).
    engine::Color StateColor() const;
    /// Puts the state tint on the target graphic (the UI does this before every draw).
    void ApplyTint();

    // from the pointer dispatch
    void PointerDown() { ++presses; }
    void PointerUp() { presses = presses > 0 ? presses - 1 : 0; }
    /// A press and release on this control while it is interactable.
    virtual void PointerClick() = 0;

    // lifecycle
    void Awake() override;
    void OnDisable() override;

private:
    int presses = 0;
};

}  // namespace engine
