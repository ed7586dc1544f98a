/*
 * Drives a pause through the paused flag, the hold on the time scale and the popup's two
 * callbacks. PauseGame sets all of it up; Resume clears the flag at once but leaves the hold and
 * the disabled button to RampUpResume, which gives them back when the scale reaches 1. OnDisable
 * is the common way out that undoes a pause or a ramp at whatever point it was cut off.
 */
#include "game/menus/PauseMenu.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/combat/AttackPause.h"
#include "game/core/GameplayManager.h"
#include "game/core/PauseClock.h"
#include "game/goals/AbstractGoal.h"
#include "game/goals/GoalViewer.h"
#include "game/input/InputHandler.h"
#include "game/ui/Popup.h"

void PauseMenu::Start() {
    GetEntity().SetActive(false);
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm) return;
    subscriptions.push_back(gm->OnStart.SubscribeScoped([this] {
        const GameplayManager* manager = GameplayManager::Inst;
        if (manager && manager->TutorialMode) return;
        GetEntity().SetActive(true);
        SetButtonInteractable(true);
    }));
    subscriptions.push_back(gm->OnStop.SubscribeScoped([this] {
        GetEntity().SetActive(false);
        engine::Time::SetScale(1);
    }));
}

void PauseMenu::OnDisable() {
    // However the run ended (Cancel, a win during the ramp), nothing stays paused or held.
    const bool holding = paused || PauseClock::HoldsTimeScale();
    if (paused && InputHandler::Inst) InputHandler::Inst->GetEntity().SetActive(true);
    StopAllRoutines();
    paused = false;
    resumeWhenReady = false;
    PauseClock::Resume();
    PauseClock::HoldTimeScale(false);
    if (holding) engine::Time::SetScale(1);
}

// Released here and not in OnDisable: the entity is off between runs, and the OnStart subscription
// is what switches it on again.
void PauseMenu::OnDestroy() { subscriptions.clear(); }

bool PauseMenu::CanPause() const {
    const GameplayManager* gm = GameplayManager::Inst;
    const engine::Button* button = PauseButton.Get();
    // The button is dead during the resume ramp, so Escape or a lost focus cannot pause again
    // until the ramp is done.
    return !paused && IsActiveAndEnabled() && gm && gm->GameInProgress && button &&
           button->Interactable;
}

void PauseMenu::Update() {
    const bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (paused) {
        // A remembered press is tried again on each update until the popup is ready.
        if (back || resumeWhenReady) ResumeFromKey();
        return;
    }
    if ((back || engine::Input::FocusLost()) && CanPause()) PauseGame();
}

void PauseMenu::PauseGame() {
    if (paused) return;
    // A ramp left running would go on raising the time scale during the new pause.
    StopAllRoutines();
    if (AttackPause::Inst) AttackPause::Inst->Cancel();
    PauseClock::HoldTimeScale(true);
    PauseClock::Pause();
    engine::Time::SetScale(0);
    if (InputHandler::Inst) InputHandler::Inst->GetEntity().SetActive(false);
    SetButtonInteractable(false);
    paused = true;
    const goals::AbstractGoal* goal = goals::GoalViewer::Inst ? goals::GoalViewer::Inst->Goal() : nullptr;
    Popup* popup = Popup::Create(goal ? goal->Description() : std::string(), PopupFade);
    box = popup;
    if (!popup) {
        // Without a popup nobody could resume: play on.
        Resume();
        return;
    }
    popup->OnPositive("Resume", [this] { Resume(); })->OnNegative("Cancel", [this] { Cancel(); });
}

void PauseMenu::ResumeFromKey() {
    Popup* popup = box.Get();
    const bool usable = popup && popup->Ready() && popup->Positive.Button &&
                        popup->Positive.Button->Interactable;
    if (!usable) {
        // With the popup still there but not ready, the press is remembered; with the popup gone,
        // nothing is left to wait for and play resumes directly.
        resumeWhenReady = popup != nullptr;
        if (!popup) Resume();
        return;
    }
    resumeWhenReady = false;
    // As if "Resume" were pressed: the popup closes itself after the action.
    popup->Positive.Button->OnClick.Raise();
}

void PauseMenu::Resume() {
    // Whichever of Resume and Cancel comes first clears paused, so a later call to either does
    // nothing.
    if (!paused) return;
    paused = false;
    resumeWhenReady = false;
    if (InputHandler::Inst) InputHandler::Inst->GetEntity().SetActive(true);
    // The gameplay clocks run on at once; only the world's time comes back gradually.
    PauseClock::Resume();
    ramp = StartRoutine(RampUpResume(ResumeSeconds));
}

void PauseMenu::Cancel() {
    if (!paused) return;
    if (InputHandler::Inst) InputHandler::Inst->GetEntity().SetActive(true);
    if (GameplayManager* gm = GameplayManager::Inst) gm->EndGame(false);
    // The run's end switched this entity off and put everything back; a run already over
    // (nothing to end) is put back here.
    if (paused) OnDisable();
    engine::Time::SetScale(1);
}

engine::Routine PauseMenu::RampUpResume(float duration) {
    // Waits in real seconds, as a wait in game time would hardly pass while the scale is near 0.
    const engine::WaitRealSeconds tick(RampTick);
    for (;;) {
        // Each step adds 0.01 / 1 = 0.01, so climbing from 0 to 1 takes about 100 steps of 0.01 s,
        // roughly a second.
        engine::Time::SetScale(engine::Time::Scale() + RampTick / duration);
        co_await tick;
        if (engine::Time::Scale() >= 1) break;
    }
    engine::Time::SetScale(1);
    // The hold lasts to the very end of the ramp; OnDisable relies on it to know that a ramp was
    // cut short.
    PauseClock::HoldTimeScale(false);
    SetButtonInteractable(true);
}

// The handle is not cleared on resume, so paused has to be tested along with it.
bool PauseMenu::IsPauseBox(const Popup& popup) const { return paused && box.Get() == &popup; }

void PauseMenu::SetButtonInteractable(bool interactable) {
    if (engine::Button* button = PauseButton.Get()) button->Interactable = interactable;
}
