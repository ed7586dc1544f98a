/*
 * Passes a click on the control to the OnClick listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::PointerClick() {
    OnClick.Raise();
}

}  // namespace engine
