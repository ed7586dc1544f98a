/*
 * Keeps one on/off value in step between the saved preference, an optional toggle on this entity
 * and the settings panel. A change from the toggle is saved here and then announced; a change from
 * the panel is only taken over and announced.
 */
#include "game/input/ClickSettings.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Toggle.h"
#include "game/settings/Settings.h"

bool ClickSettings::ClickDash() const {
    // When there is a toggle its state is the answer; stored serves only without one.
    return toggler ? toggler->IsOn() : stored;
}

void ClickSettings::Start() {
    stored = engine::Preferences::GetInt(PreferenceName, 1) == 1;
    settingsSubscription = Settings::OnChanged().SubscribeScoped([this](std::string_view name) {
        if (name == Settings::ClickDashKey) FollowSettings();
    });
    toggler = GetEntity().GetComponent<engine::Toggle>();
    if (!toggler) return;
    // Set silently, so loading the value does not run OnToggle and save it again.
    toggler->SetIsOnWithoutNotify(stored);
    toggleSubscription = toggler->OnValueChanged.SubscribeScoped([this](bool) { OnToggle(); });
}

void ClickSettings::OnDestroy() {
    toggleSubscription.Release();
    settingsSubscription.Release();
    MonoSingleton::OnDestroy();
}

void ClickSettings::OnToggle() {
    const bool on = ClickDash();
    // Kept before saving, so a failed write still leaves the choice in force for this session.
    stored = on;
    if (!engine::Preferences::SetInt(PreferenceName, on ? 1 : 0))
        engine::Log::Error("ClickSettings: the preference could not be saved; it holds for now");
    if (!OnChange.Empty()) OnChange.Raise();
}

void ClickSettings::FollowSettings() {
    const bool on = Settings::Current().ClickDash;
    // A value already in force is not announced a second time.
    if (on == ClickDash()) return;
    stored = on;
    if (toggler) toggler->SetIsOnWithoutNotify(on);
    if (!OnChange.Empty()) OnChange.Raise();
}
