/*
 * Works out one name for whatever holds the player's input by testing the screens in a fixed
 * order, the first match winning. Current leans on OpenPopup, which passes over popups on their
 * way out, and on FindActive for components looked up in the scene. Nothing is kept between calls:
 * the answer is read afresh from the scene and the singletons.
 */
#include "game/menus/MenuScreens.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/menus/LeaderboardScreen.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/StartMenu.h"
#include "game/menus/VictoryMenu.h"
#include "game/settings/SettingsPanel.h"
#include "game/social/SocialHandler.h"
#include "game/ui/Popup.h"

namespace {

bool Shown(const Popup::NamedButton& button) {
    return button.Button && button.Button->GetEntity().ActiveInHierarchy();
}

/// A popup whose buttons have worked and gone still again is on its way out.
bool Closing(const Popup& popup) {
    // A popup still fading in has dead buttons too; without this test it would pass for one that
    // is closing.
    if (!popup.Ready()) return false;
    for (const Popup::NamedButton* b : {&popup.Positive, &popup.Negative})
        if (Shown(*b) && b->Button->Interactable) return false;
    return true;
}

template <class T>
T* FindActive(const engine::Scene& scene) {
    for (engine::Entity* root : scene.Roots())
        if (root->ActiveInHierarchy())
            if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

}  // namespace

Popup* MenuScreens::OpenPopup(const engine::Scene& scene) {
    for (engine::Entity* root : scene.Roots()) {
        // The popup has to sit on a root entity itself; children are not searched here, unlike in
        // FindActive.
        if (!root->ActiveInHierarchy()) continue;
        Popup* popup = root->GetComponent<Popup>();
        if (popup && popup->IsActiveAndEnabled() && !Closing(*popup)) return popup;
    }
    return nullptr;
}

std::vector<std::string> MenuScreens::Buttons(const Popup& popup) {
    std::vector<std::string> labels;
    // A shown button without a text gives an empty label, so the list has one entry per button
    // shown.
    for (const Popup::NamedButton* b : {&popup.Positive, &popup.Negative})
        if (Shown(*b)) labels.push_back(b->Text ? b->Text->Text : std::string());
    return labels;
}

const char* MenuScreens::Current(const engine::Scene& scene) {
    const SocialHandler* social = SocialHandler::Inst;
    if (const LeaderboardScreen* board = social ? social->Board.Get() : nullptr; board && board->Up())
        return "leaderboard";
    // The pause box is a popup as well, so it is told apart here. Once one of its buttons is
    // pressed, paused is false and it no longer counts as "pause".
    if (Popup* popup = OpenPopup(scene)) {
        const PauseMenu* pause = FindActive<PauseMenu>(scene);
        return pause && pause->IsPauseBox(*popup) ? "pause" : "popup";
    }
    if (VictoryMenu::Inst && VictoryMenu::Inst->Active) return "victory";
    if (LoadingScreen::Inst && LoadingScreen::Inst->Up()) return "loading";
    const StartMenu* start = StartMenu::Inst;
    const SettingsPanel* settings = FindActive<SettingsPanel>(scene);
    // Asked before the start menu, whose Showing() takes no account of a panel laid over it.
    if (settings && settings->Up()) return "settings";
    if (start && start->Showing()) {
        const MainMenu* pages = FindActive<MainMenu>(scene);
        return pages && pages->AtSkillMenu() ? "skills" : "start";
    }
    const GameplayManager* gm = GameplayManager::Inst;
    if (gm && gm->GameInProgress && gm->TutorialMode) return "tutorial";
    return "play";
}
