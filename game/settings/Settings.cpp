/*
 * Holds the one set of values in force, shared by the whole game, and passes them on to the audio
 * bus and the window. Load fills it from the preferences. Each setter returns early if nothing
 * changes, otherwise updates the shared values and then calls Store, which saves, applies and
 * announces, in that order.
 */
#include "game/settings/Settings.h"

#include <algorithm>

#include "engine/audio/AudioBus.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

namespace {

Settings::Values current;

/// A switch is on only when 1 is stored; a missing one takes its default.
bool ReadSwitch(const char* name, bool fallback) {
    return engine::Preferences::GetInt(name, fallback ? 1 : 0) == 1;
}

int ReadVolume(const char* name) {
    // A stored 250 counts as 100 and a stored -5 as 0.
    return std::clamp(engine::Preferences::GetInt(name, Settings::MaxVolume), 0,
                      Settings::MaxVolume);
}

float Fraction(int percent) {
    return static_cast<float>(percent) / static_cast<float>(Settings::MaxVolume);
}

}  // namespace

void Settings::Load() {
    const Values defaults;
    current.ClickDash = ReadSwitch(ClickDashKey, defaults.ClickDash);
    current.MusicVolume = ReadVolume(MusicVolumeKey);
    current.SoundVolume = ReadVolume(SoundVolumeKey);
    current.ReduceShake = ReadSwitch(ReduceShakeKey, defaults.ReduceShake);
    current.Fullscreen = ReadSwitch(FullscreenKey, defaults.Fullscreen);
    // Load raises no OnChanged, and neither does Reset, so whoever shows the values has to read
    // Current afterwards.
    Apply();
}

void Settings::Reset() {
    current = Values{};
    Apply();
}

const Settings::Values& Settings::Current() {
    return current;
}

void Settings::Apply() {
    engine::AudioBus::SetMusicVolume(Fraction(current.MusicVolume));
    engine::AudioBus::SetSoundVolume(Fraction(current.SoundVolume));
    engine::Application::SetFullscreen(current.Fullscreen);
}

void Settings::Store(const char* name, int value) {
    // A change the disk refuses still holds for this run: the player sees what they chose.
    if (!engine::Preferences::SetInt(name, value))
        engine::Log::Error("Settings: could not save ", name, "; it holds until the game closes");
    // Applied before the announcement, so listeners find the new value already at work. Apply
    // reads the shared values, which is why setters change them before calling Store.
    Apply();
    OnChanged().Raise(name);
}

void Settings::SetClickDash(bool on) {
    // Besides sparing a write, this lets a listener set the same value again without starting
    // another round of announcements.
    if (current.ClickDash == on) return;
    current.ClickDash = on;
    Store(ClickDashKey, on ? 1 : 0);
}

void Settings::SetMusicVolume(int percent) {
    // Clamped before the comparison, so asking for 110 when the volume is 100 changes nothing.
    percent = std::clamp(percent, 0, MaxVolume);
    if (current.MusicVolume == percent) return;
    current.MusicVolume = percent;
    Store(MusicVolumeKey, percent);
}

void Settings::SetSoundVolume(int percent) {
    percent = std::clamp(percent, 0, MaxVolume);
    if (current.SoundVolume == percent) return;
    current.SoundVolume = percent;
    Store(SoundVolumeKey, percent);
}

void Settings::SetReduceShake(bool on) {
    if (current.ReduceShake == on) return;
    current.ReduceShake = on;
    Store(ReduceShakeKey, on ? 1 : 0);
}

void Settings::SetFullscreen(bool on) {
    if (current.Fullscreen == on) return;
    current.Fullscreen = on;
    Store(FullscreenKey, on ? 1 : 0);
}

int Settings::StepVolume(int percent, int steps) {
    percent = std::clamp(percent, 0, MaxVolume);
    // A hand-set 55 goes to 60 or 50: the next tenth in that direction, not 65 or 45.
    const int tenths = steps > 0 ? percent / VolumeStep : (percent + VolumeStep - 1) / VolumeStep;
    // Going up, 55 / 10 is 5, plus 1 gives 60; going down, (55 + 9) / 10 is 6, minus 1 gives 50.
    // The clamp keeps a step up from 100 at 100.
    return std::clamp((tenths + steps) * VolumeStep, 0, MaxVolume);
}

float Settings::ShakeScale() {
    return current.ReduceShake ? ReducedShake : 1.0f;
}

engine::Event<std::string_view>& Settings::OnChanged() {
    // Built on the first call, so code may subscribe at any point of start-up.
    static engine::Event<std::string_view> changed;
    return changed;
}

std::array<std::pair<const char*, int>, 5> Settings::InForce() {
    // Switches are given as 1 or 0, just as the setters store them. A new setting needs an entry
    // here and a larger array size.
    return {{{ClickDashKey, current.ClickDash ? 1 : 0},
             {MusicVolumeKey, current.MusicVolume},
             {SoundVolumeKey, current.SoundVolume},
             {ReduceShakeKey, current.ReduceShake ? 1 : 0},
             {FullscreenKey, current.Fullscreen ? 1 : 0}}};
}
