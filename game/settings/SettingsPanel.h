#pragma once
// SettingsPanel: the player's settings over the start menu: the dash scheme, the music's and the
// sounds' volumes (stepped by - and +, each with its bar), reduced screen shake and fullscreen.
// Every change is made through Settings, so it is stored and in force at once. The panel fades
// in and out on real time and closes with its button, Escape or Back, and by itself as soon as
// the start page it belongs to is gone (a play begun, the slide to the skill page), so it never
// stands over anything else.
//
// It is also where the saved settings come into force at start-up: it loads them when it is
// created with the scene, before the first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Entity;
class PanelGroup;
class Toggle;
class UiImage;
class UiText;
}  // namespace engine
class MainMenu;

class SettingsPanel : public engine::Component {
public:

    /// One volume's controls: its value, its bar and its - and + buttons.
    struct Volume {
        engine::Handle<engine::UiText> Value;
        engine::Handle<engine::UiImage> Bar;
        engine::Handle<engine::Button> Down;
        engine::Handle<engine::Button> Up;
    };

    /// The panel's fade (on this entity).
    engine::Handle<engine::PanelGroup> PanelGroup;
    /// Everything shown while the panel is up; switched off once it has faded out.
    engine::Handle<engine::Entity> Content;
    engine::Handle<engine::Toggle> ClickDash;
    engine::Handle<engine::Toggle> ReduceShake;
    engine::Handle<engine::Toggle> Fullscreen;
    Volume Music;
    Volume Sound;
    engine::Handle<engine::Button> Close;
    /// The menu pages: the panel belongs to the start page and goes when they slide away.
    engine::Handle<MainMenu> Pages;

    /// Fades the panel in, showing the settings in force; refused unless the start page is in view.
    void Show();
    void Hide();
    /// The panel is up or fading in.
    bool Up() const { return up; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind();
    void BindVolume(const Volume& volume, bool music);
    void Refresh();
    void ShowVolume(const Volume& volume, int percent);
    void FollowWindowKey();
    bool StartPageGone() const;

    bool up = false;
    std::vector<engine::Subscription> subscriptions;  // the controls' and the settings' changes
};
