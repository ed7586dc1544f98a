#pragma once
// Settings: the player's choices, kept in the preferences under their stored names and in force
// from the moment they are made: the dash scheme ("ClickDash"), the music's and the sounds'
// volumes, reduced screen shake and fullscreen. A missing, broken or out-of-range value counts
// as its default, so a hand-mangled preferences file never leaves the game silent or stuck.
//
// The values in force are kept here, so reading them costs nothing per frame (the preferences
// file is read once, at Load). Every change is stored at once, applied, and announced through
// OnChanged with the stored name, for code that follows a setting (the mouse's dash scheme).
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"

class Settings {
public:
    Settings() = delete;

    // the stored names
    static constexpr const char* ClickDashKey = "ClickDash";
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* SoundVolumeKey = "SoundVolume";
    static constexpr const char* ReduceShakeKey = "ReduceShake";
    static constexpr const char* FullscreenKey = "Fullscreen";

    /// Volumes are stored in percent and stepped by the panel's - and + in tenths.
    static constexpr int MaxVolume = 100;
    static constexpr int VolumeStep = 10;
    /// How much of each camera jolt is left with reduced shake: a nudge that still says "hit".
    static constexpr float ReducedShake = 0.25f;

    struct Values {
        /// On: hold to dash, the default scheme; off: the mouse plays by presses and flicks.
        bool ClickDash = true;
        int MusicVolume = MaxVolume;
        int SoundVolume = MaxVolume;
        bool ReduceShake = false;
        bool Fullscreen = false;
    };

    /// Reads every setting from the preferences and applies them (start-up).
    static void Load();
    /// The defaults in force again, applied, without touching the preferences (a fresh run).
    static void Reset();
    static const Values& Current();

    // changes: each is stored, applied and announced, unless it changes nothing
    static void SetClickDash(bool on);
    static void SetMusicVolume(int percent);
    static void SetSoundVolume(int percent);
    static void SetReduceShake(bool on);
    static void SetFullscreen(bool on);

    /// The volume one step up or down from `percent`, on the tenths, within 0..100.
    static int StepVolume(int percent, int steps);
    /// The share of its jolts the camera shake makes: 1, or ReducedShake.
    static float ShakeScale();

    /// Raised after a setting changed, with its stored name.
    static engine::Event<std::string_view>& OnChanged();

    /// Every setting by its stored name, with the value in force as it is stored.
    static std::array<std::pair<const char*, int>, 5> InForce();

private:
    static void Apply();
    static void Store(const char* name, int value);
};
