#include "game/settings/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/ModalFade.h"
#include "game/menus/StartMenu.h"
#include "game/settings/Settings.h"

void SettingsPanel::Awake() {
    // The saved settings hold from the first frame on, whether or not the panel is ever opened.
    Settings::Load();
}

void SettingsPanel::Start() {
    if (engine::PanelGroup* panel = PanelGroup.Get()) {
        panel->Interactable = false;
        panel->Alpha = 0;
    }
    if (engine::Entity* content = Content.Get()) content->SetActive(false);
    Bind();
    Refresh();
}

void SettingsPanel::OnDestroy() {
    subscriptions.clear();
}

void SettingsPanel::Bind() {
    auto bindSwitch = [this](const engine::Handle<engine::Toggle>& toggle, void (*set)(bool)) {
        if (engine::Toggle* t = toggle.Get())
            subscriptions.push_back(t->OnValueChanged.SubscribeScoped([this, set](bool on) {
                set(on);
                engine::AudioBus::Post("ui_skillmenu_selection", EntityPtr());
            }));
    };
    bindSwitch(ClickDash, &Settings::SetClickDash);
    bindSwitch(ReduceShake, &Settings::SetReduceShake);
    bindSwitch(Fullscreen, &Settings::SetFullscreen);
    BindVolume(Music, true);
    BindVolume(Sound, false);
    if (engine::Button* close = Close.Get())
        subscriptions.push_back(close->OnClick.SubscribeScoped([this] { Hide(); }));
    // However a setting changes (here, or F11 on the window), the controls show it.
    subscriptions.push_back(
        Settings::OnChanged().SubscribeScoped([this](std::string_view) { Refresh(); }));
}

void SettingsPanel::BindVolume(const Volume& volume, bool music) {
    auto step = [this, music](int steps) {
        const Settings::Values& now = Settings::Current();
        if (music)
            Settings::SetMusicVolume(Settings::StepVolume(now.MusicVolume, steps));
        else
            Settings::SetSoundVolume(Settings::StepVolume(now.SoundVolume, steps));
        // Heard at the new volume: the player can tell how loud the sounds now are.
        engine::AudioBus::Post("ui_skillmenu_selection", EntityPtr());
    };
    if (engine::Button* down = volume.Down.Get())
        subscriptions.push_back(down->OnClick.SubscribeScoped([step] { step(-1); }));
    if (engine::Button* up = volume.Up.Get())
        subscriptions.push_back(up->OnClick.SubscribeScoped([step] { step(1); }));
}

void SettingsPanel::Refresh() {
    const Settings::Values& now = Settings::Current();
    // Quietly: showing a value is not the player changing it.
    if (engine::Toggle* t = ClickDash.Get()) t->SetIsOnWithoutNotify(now.ClickDash);
    if (engine::Toggle* t = ReduceShake.Get()) t->SetIsOnWithoutNotify(now.ReduceShake);
    if (engine::Toggle* t = Fullscreen.Get()) t->SetIsOnWithoutNotify(now.Fullscreen);
    ShowVolume(Music, now.MusicVolume);
    ShowVolume(Sound, now.SoundVolume);
}

void SettingsPanel::ShowVolume(const Volume& volume, int percent) {
    if (engine::UiText* value = volume.Value.Get()) value->Text = std::to_string(percent) + "%";
    if (engine::UiImage* bar = volume.Bar.Get())
        bar->FillAmount = static_cast<float>(percent) / static_cast<float>(Settings::MaxVolume);
    // A button that can go no further greys out rather than clicking on nothing.
    if (engine::Button* down = volume.Down.Get()) down->Interactable = percent > 0;
    if (engine::Button* up = volume.Up.Get()) up->Interactable = percent < Settings::MaxVolume;
}

void SettingsPanel::Show() {
    if (up || StartPageGone()) return;
    up = true;
    StopAllRoutines();
    Refresh();
    if (engine::Entity* content = Content.Get()) content->SetActive(true);
    ModalFade::In(*this, PanelGroup.Get());
    engine::AudioBus::Post("ui_skillmenu_inout", EntityPtr());
}

void SettingsPanel::Hide() {
    if (!up) return;
    up = false;
    StopAllRoutines();
    ModalFade::Out(*this, PanelGroup.Get(), [this] {
        if (engine::Entity* content = Content.Get()) content->SetActive(false);
    });
    engine::AudioBus::Post("ui_skillmenu_back", EntityPtr());
}

void SettingsPanel::Update() {
    FollowWindowKey();
    // Two fingers can press the gear and a way into play in the same frame.
    if (up && (StartPageGone() || engine::Input::GetKeyDown(engine::KeyCode::Escape))) Hide();
}

bool SettingsPanel::StartPageGone() const {
    const GameplayManager* gm = GameplayManager::Inst;
    if (gm && gm->GameInProgress) return true;
    const StartMenu* start = StartMenu::Inst;
    if (start && !start->Showing()) return true;
    const MainMenu* pages = Pages.Get();
    return pages && (pages->Moving() || pages->AtSkillMenu());
}

void SettingsPanel::FollowWindowKey() {
    // F11 flips the window straight through the engine; the setting follows, so the choice
    // survives a restart and the toggle tells the truth.
    const bool fullscreen = engine::Application::Fullscreen();
    if (fullscreen != Settings::Current().Fullscreen) Settings::SetFullscreen(fullscreen);
}
