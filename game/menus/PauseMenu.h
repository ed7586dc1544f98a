#pragma once
// PauseMenu: the pause button in play. Pressing it (or Escape, or Back, or the window losing
// the player) freezes the game, switches touch input off and opens a popup that repeats the
// goal: "Resume" brings time back over about a second, "Cancel" abandons the run. Escape or Back
// again resumes. The entity is active only while a run other than the tutorial is in progress.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}
class Popup;

class PauseMenu : public engine::Component {
public:
    /// Seconds of real time the popup fades in and out.
    static constexpr float PopupFade = 0.5f;
    /// Seconds of real time the resume ramp takes to bring time back.
    static constexpr float ResumeSeconds = 1;
    /// Real seconds between two steps of the ramp.
    static constexpr float RampTick = 0.01f;

    engine::Handle<engine::Button> PauseButton;

    void PauseGame();
    /// The game is paused: the popup is up or fading in, and neither button has been pressed.
    bool Paused() const { return paused; }
    /// The time scale is climbing back after "Resume".
    bool Resuming() const { return ramp.Running(); }
    /// Whether this popup is the pause menu's own.
    bool IsPauseBox(const Popup& popup) const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPause() const;
    void Resume();
    void Cancel();
    void ResumeFromKey();
    engine::Routine RampUpResume(float duration);
    void SetButtonInteractable(bool interactable);

    bool paused = false;
    /// Escape came while the popup was still fading in: resume once its buttons work.
    bool resumeWhenReady = false;
    engine::Handle<Popup> box;
    engine::RoutineHandle ramp;
    std::vector<engine::Subscription> subscriptions;
};
