#pragma once
// The audio middleware as game code sees it: post an event by name on an entity, set a state in
// a state group, set a named parameter. Callable from anywhere on the main thread, as middleware
// is. Names go through the bank loaded from assets/audio/; unknown names play nothing and are
// logged once each. The state group the bank's music follows ("GameState") switches the looping
// music; a parameter (such as "EnemyCount") can fade a layer of it in.
//
// Per frame: the app calls BeginFrame() first; PostedThisFrame() then lists every name posted
// since, for the state dump. Posting allocates nothing once a name has been seen.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

namespace engine {

class Entity;

class AudioBus {
public:
    // setup
    /// Plays through `backend` from now on (nullptr: silent), keeping the bank, states and
    /// parameters; the music of the current state restarts on the new backend.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* Backend();
    /// Loads every definition file in folder. A bad file stops the load: returns false, sets
    /// error to one line naming the file and what is wrong, logs that line, and keeps the bank
    /// that was loaded before.
    static bool LoadBank(const std::filesystem::path& folder, std::string& error);
    static const SoundBank& Bank();
    /// Back to the start: no backend, no bank, no states, parameters or posted names.
    static void Shutdown();

    // middleware calls
    /// Plays the event's sound (one of them at random when it has several) and runs its action.
    /// `on` is the entity making the sound; it is only an identity here.
    static void Post(std::string_view eventName, const Entity* on);
    /// Plays a bank sound directly, for audio sources; not listed as posted.
    static void PlayClip(std::string_view soundName, const Entity* on);
    static void SetState(std::string_view group, std::string_view state);
    static void SetParameter(std::string_view name, float value);
    /// While held, sounds are posted and chosen as ever but not played: frames run far faster
    /// than real time (a watched replay running ahead to its play) would play hundreds at once.
    static void HoldSounds(bool held);

    // the player's volumes
    /// The music's and the sounds' volumes, 0 (silent) to 1 (as mixed; the default). Values
    /// outside are clamped and a NaN counts as 1. They apply at once, to what plays already,
    /// and carry over to a new backend or bank.
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static float MusicVolume();
    static float SoundVolume();

    // queries
    /// The state last set in group, or empty.
    static std::string_view State(std::string_view group);
    /// The value last set, or 0.
    static float Parameter(std::string_view name);
    /// The name of the loop playing as music, or empty.
    static std::string_view Music();

    // frame
    static void BeginFrame();
    /// The names posted since BeginFrame, in order; valid until the next BeginFrame or load.
    static std::span<const std::string_view> PostedThisFrame();

private:
    static void ApplyMusic(std::string_view state);
    static void StartMusic(const SoundBank::MusicState& state);
    static void RunAction(SoundFile::Action action);
    static std::string_view RememberUnknown(std::string_view name, const char* kind);
    static float LayerVolume(const SoundBank::MusicState& state);
    static void ApplyVolumes();
};

}  // namespace engine
