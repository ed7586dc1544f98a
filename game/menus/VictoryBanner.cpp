/*
 * Unfolds and folds the banner with scale routines on its own entity, and has the button work only
 * from Activate until Dismiss. OnEnable resets both, so each showing starts flat.
 */
#include "game/menus/VictoryBanner.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/anim/Scale.h"

void VictoryBanner::SetText(std::string_view msg) {
    for (const auto& text : Texts)
        if (engine::UiText* t = text.Get()) t->Text.assign(msg);
}

std::string_view VictoryBanner::Text() const {
    // SetText writes the same message to every text, so the first one still alive speaks for all.
    for (const auto& text : Texts)
        if (const engine::UiText* t = text.Get()) return t->Text;
    return {};
}

void VictoryBanner::Expand() {
    Zindles::Scale::To(engine::Vec3{1, 1, 1}, UnfoldSeconds)->Start(*this);
}

void VictoryBanner::Activate() { SetGoInteractable(true); }

void VictoryBanner::Dismiss() {
    SetGoInteractable(false);
    // Only y shrinks, from 1 to 0, so the banner keeps its width.
    Zindles::Scale::To(engine::Vec3{1, 0, 0}, UnfoldSeconds)->Start(*this);
}

void VictoryBanner::OnEnable() {
    GetEntity().SetLocalScale({1, 0, 0});
    SetGoInteractable(false);
}

void VictoryBanner::SetGoInteractable(bool interactable) {
    if (engine::Button* go = Go.Get()) go->Interactable = interactable;
}
