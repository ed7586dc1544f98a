/*
 * Shows and hides the menu with two chains, each of which stops the other before it starts. The
 * showing flag flips as soon as a chain is asked for, while the panel's Interactable comes on only
 * after the fade in and goes off before the fade out. The Press methods check both, then call the
 * Start methods, which register goals, hide the menu and hand over to GameplayManager; a level's
 * play also waits for "Ready" on its popup.
 */
#include "game/menus/StartMenu.h"

#include <string>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/PanelGroup.h"
#include "game/anim/Chain.h"
#include "game/anim/Fade.h"
#include "game/core/GameplayManager.h"
#include "game/goals/AbstractGoal.h"
#include "game/hero/Hero.h"
#include "game/menus/VictoryMenu.h"
#include "game/social/SocialHandler.h"
#include "game/ui/Popup.h"
#include "game/world/Level.h"

void StartMenu::Start() {
    if (engine::PanelGroup* panel = PanelGroup.Get()) {
        panel->Interactable = false;
        panel->Alpha = 0;
    }
}

engine::Entity* StartMenu::PanelEntity() const {
    engine::PanelGroup* panel = PanelGroup.Get();
    // Without a panel the fades are aimed at the menu's own entity.
    return panel ? panel->EntityPtr() : EntityPtr();
}

bool StartMenu::CanShow() {
    const SocialHandler* social = SocialHandler::Inst;
    // Until the social handler is initialized the menu stays away, and ShowMenu does not try again
    // by itself.
    if (!social || !social->Initialized) return false;
    if (VictoryMenu::Inst && VictoryMenu::Inst->Active) return false;
    const Hero* hero = Hero::Inst;
    // Both levels must match: the hero is under its autopilot, and the autopilot is in its waiting
    // state.
    return hero && hero->CurrentState() == &hero->AutoPilot &&
           hero->AutoPilot.Current() == &hero->AutoPilot.Waiting;
}

bool StartMenu::TakesInput() const {
    const engine::PanelGroup* panel = PanelGroup.Get();
    return showing && IsActiveAndEnabled() && panel && panel->Interactable;
}

void StartMenu::ShowMenu() {
    if (!CanShow()) return;
    GetEntity().SetActive(true);
    // A hide still fading out would switch the menu off under the new showing.
    StopAllRoutines();
    showing = true;
    using Zindles::Chain;
    Chain::Sequence({ShowDelay,
                     Zindles::Fade::To(1, FadeSeconds)->Using<engine::PanelGroup>()->On(PanelEntity()),
                     [this] {
                         if (engine::PanelGroup* panel = PanelGroup.Get()) panel->Interactable = true;
                         // Raised after Interactable is set, so a listener that presses a button
                         // at once is not refused.
                         OnStartMenuReady.Raise();
                     }})
        ->Start(*this);
}

void StartMenu::HideMenu() {
    if (!IsActiveAndEnabled()) return;
    StopAllRoutines();
    // Cleared here and not at the end of the fade: TakesInput turns false at once, so a second
    // press in the same frame is refused.
    showing = false;
    using Zindles::Chain;
    Chain::Sequence({[this] {
                         if (engine::PanelGroup* panel = PanelGroup.Get()) panel->Interactable = false;
                     },
                     Zindles::Fade::To(0, FadeSeconds)->Using<engine::PanelGroup>()->On(PanelEntity()),
                     [this] { GetEntity().SetActive(false); }})
        ->Start(*this);
}

void StartMenu::StartGame() {
    engine::Log::Info("StartGame");
    // The goal is kept for the popup's prompt; without a level the prompt is empty.
    goals::AbstractGoal* goal = Level::Inst ? Level::Inst->RegisterCurrentGoals(false) : nullptr;
    HideMenu();
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm) return;
    gm->PrepGame(false);
    engine::AudioBus::Post("ui_start", EntityPtr());
    const std::string prompt = goal ? goal->Description() : std::string();
    Popup* popup = Popup::Create(prompt, PopupFade);
    if (!popup) {
        // Without a popup to wait on, the play would never start.
        gm->StartGame();
        return;
    }
    popup->OnPositive("Ready", [this] {
        // Looked up again because this runs when the player presses "Ready", which may be long
        // after the popup was opened.
        GameplayManager* manager = GameplayManager::Inst;
        // Only the play this popup was opened for: never a second start.
        if (!manager || !manager->GameInProgress || !manager->PrepPhase) return;
        manager->StartGame();
        engine::AudioBus::Post("ui_start", EntityPtr());
    });
}

void StartMenu::StartInfinity() {
    engine::Log::Info("StartInfinity");
    if (Level::Inst) Level::Inst->RegisterCurrentGoals(true);
    HideMenu();
    if (GameplayManager* gm = GameplayManager::Inst) {
        // No popup comes between the two calls here, so the preparation phase ends at once.
        gm->PrepGame(true);
        gm->StartGame();
    }
    engine::AudioBus::Post("ui_start", EntityPtr());
}

void StartMenu::StartTutorial() {
    engine::Log::Info("StartTutorial");
    HideMenu();
    if (GameplayManager* gm = GameplayManager::Inst) gm->StartTutorial();
    engine::AudioBus::Post("ui_start", EntityPtr());
}

namespace {
bool InPlay() {
    const GameplayManager* gm = GameplayManager::Inst;
    // A missing manager counts as being in play, so the presses are refused when there is nothing
    // to run a game.
    return !gm || gm->GameInProgress;
}
}  // namespace

void StartMenu::PressStart() {
    if (TakesInput() && !InPlay()) StartGame();
}

void StartMenu::PressInfinity() {
    if (TakesInput() && !InPlay()) StartInfinity();
}

void StartMenu::PressTutorial() {
    if (TakesInput() && !InPlay()) StartTutorial();
}

void StartMenu::PressPrevious() {
    // TakesInput also keeps the level from changing under a menu that is already fading out.
    if (!TakesInput() || !Level::Inst) return;
    Level::Inst->DecrementLevel();
}

void StartMenu::PressNext() {
    if (!TakesInput() || !Level::Inst) return;
    Level::Inst->IncrementLevel();
}
