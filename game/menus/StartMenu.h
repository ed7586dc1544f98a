#pragma once
// StartMenu: the panel with the three ways into play (the level shown, the endless mode, the
// tutorial). It fades in whenever the hero's autopilot comes to rest in its waiting state and
// fades out when play begins.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Entity;
class PanelGroup;
}  // namespace engine

class StartMenu : public MonoSingleton<StartMenu> {
public:
    /// Seconds of game time before the menu fades in, and the length of either fade.
    static constexpr float ShowDelay = 0.5f;
    static constexpr float FadeSeconds = 0.5f;
    /// Seconds of real time the level goal's popup fades in.
    static constexpr float PopupFade = 0.5f;

    /// The menu's panel (on the menu's own entity or below it).
    engine::Handle<engine::PanelGroup> PanelGroup;
    /// Raised each time the menu has faded in and takes input.
    engine::Event<> OnStartMenuReady;

    /// Fades the menu in if the game is in a state to show it.
    void ShowMenu();
    /// The three ways into play; StartTutorial is also the loading screen's.
    void StartGame();
    void StartInfinity();
    void StartTutorial();

    // the buttons: each is refused unless the menu is up and takes input, so two presses in
    // one frame, or a press during a fade, start one play at most
    void PressStart();
    void PressInfinity();
    void PressTutorial();
    /// The previous and next level controls.
    void PressPrevious();
    void PressNext();

    /// The menu has been asked to show and not to hide since: it is up, or fading in.
    bool Showing() const { return showing; }
    /// The menu is up and its buttons work.
    bool TakesInput() const;

    void Start() override;

private:
    void HideMenu();
    static bool CanShow();
    engine::Entity* PanelEntity() const;

    bool showing = false;
};
