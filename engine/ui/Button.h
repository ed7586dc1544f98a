#pragma once
// Button: calls its click listeners when the player presses and releases it while it is
// interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> OnClick;

    void PointerClick() override;
};

}  // namespace engine
