/*
 * Looks up the image and the text once in Awake; the setters write through those handles, skip a
 * missing one, and return the label so calls can be chained.
 */
#include "game/hud/LabelController.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

void LabelController::Awake() {
    logo = GetEntity().GetComponentInChildren<engine::UiImage>(true);
    label = GetEntity().GetComponentInChildren<engine::UiText>(true);
}

LabelController& LabelController::SetLogo(const engine::Sprite* image) {
    if (engine::UiImage* l = logo.Get()) l->Sprite = image;
    return *this;
}

LabelController& LabelController::SetText(const std::string& text) {
    if (engine::UiText* t = label.Get()) t->Text = text;
    return *this;
}
