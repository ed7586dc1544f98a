#pragma once
// ClickSettings: the "ClickDash" preference behind its toggle. On (the default, and what a
// missing or unreadable preference reads as): the mouse is one more finger for the touch
// gestures. Off: the mouse plays through press and release (InputHandlerBk).
#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Toggle;
}

class ClickSettings : public MonoSingleton<ClickSettings> {
public:
    static constexpr const char* PreferenceName = "ClickDash";

    /// Whether the mouse plays as a finger.
    bool ClickDash() const;
    /// Raised after the toggle changed the preference.
    engine::Event<> OnChange;

    /// Bound to the toggle: stores its value at once.
    void OnToggle();
    /// The settings panel's switch changed the preference: the mouse changes scheme at once.
    void FollowSettings();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Toggle* toggler = nullptr;
    bool stored = true;  // without a toggle, what the preferences say
    engine::Subscription toggleSubscription;
    engine::Subscription settingsSubscription;
};
