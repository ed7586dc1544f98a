/*
 * Turns names posted by the game into clips and music on a backend, with all its state in one
 * shared BusState. Post finds an event in the bank, lists its name, plays one of its clips and
 * runs its action. SetState and SetParameter remember values by name and steer the music where the
 * bank ties them to it. As those values are kept, a bank or backend that arrives later can pick
 * the music up from them. Without a backend the bookkeeping goes on, but nothing is played.
 */
#include "engine/audio/AudioBus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/NameHash.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The transparent hash and comparison let find take a string_view without building a string for
// each lookup.
template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

/// Enough for the busiest frame of a play; the list only grows past it once.
constexpr std::size_t PostsPerFrame = 64;

struct BusState {
    std::unique_ptr<AudioBackend> backend;
    SoundBank bank;
    // These are views into the bank's event names or into `unknown`, so the list must be emptied
    // when the bank is replaced.
    std::vector<std::string_view> posted;
    // Owns the names that were not found. Elements of a set keep their address as it grows, so
    // views of them in `posted` stay valid.
    std::unordered_set<std::string, NameHash, std::equal_to<>> unknown;
    NameMap<std::string> states;
    NameMap<float> parameters;
    const SoundBank::MusicState* music = nullptr;  // what the music channel loops now
    std::uint32_t random = 0x9E3779B9u;            // picks among an event's variants
    float musicVolume = 1;
    float soundVolume = 1;
    bool soundsHeld = false;  // chosen as ever, not played

    BusState() { posted.reserve(PostsPerFrame); }
};

// Built on the first call, so the bus does not depend on the order in which other static objects
// are initialised.
BusState& Bus() {
    static BusState state;
    return state;
}

// A xorshift step: from a seed other than 0 it never reaches 0, where it would stick. `count` must
// be above 0. A value of 10 with 3 variants picks 10 % 3 = 1.
std::size_t PickVariant(BusState& bus, std::size_t count) {
    bus.random ^= bus.random << 13;
    bus.random ^= bus.random >> 17;
    bus.random ^= bus.random << 5;
    return bus.random % count;
}

// NaN is caught first because clamp would return it unchanged. 1.5 becomes 1 and -0.2 becomes 0.
float ValidVolume(float volume) {
    if (std::isnan(volume)) return 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioBus::UseBackend(std::unique_ptr<AudioBackend> backend) {
    BusState& bus = Bus();
    bus.backend = std::move(backend);
    // Forgotten so that StartMusic does not take the loop to be playing already on the new backend
    // and merely set its layer volume.
    bus.music = nullptr;
    bus.soundsHeld = false;
    if (!bus.backend) return;
    bus.bank.Render(bus.backend->SampleRate());
    bus.backend->Prepare(bus.bank);
    // Sent before the music, so that the loop starts at the player's volume.
    ApplyVolumes();
    ApplyMusic(State(bus.bank.MusicGroup()));
}

AudioBackend* AudioBus::Backend() {
    return Bus().backend.get();
}

// Loads into a local bank first: when that fails, the old bank and its music carry on untouched.
bool AudioBus::LoadBank(const std::filesystem::path& folder, std::string& error) {
    BusState& bus = Bus();
    SoundBank loaded;
    if (!loaded.Load(folder, error)) {
        Log::Fatal(error);
        return false;
    }
    if (bus.backend) {
        bus.backend->StopMusic();
        loaded.Render(bus.backend->SampleRate());
    }
    bus.posted.clear();  // the names listed so far live in the old bank
    // Points into the old bank, so it must be dropped before that bank is replaced.
    bus.music = nullptr;
    bus.bank = std::move(loaded);
    // Given bus.bank and not `loaded`, which ends with this call, since the backend may use the
    // bank until its next Prepare.
    if (bus.backend) bus.backend->Prepare(bus.bank);
    ApplyMusic(State(bus.bank.MusicGroup()));
    return true;
}

const SoundBank& AudioBus::Bank() {
    return Bus().bank;
}

void AudioBus::Shutdown() {
    BusState& bus = Bus();
    // The backend goes first, as it may still be using the bank's clips.
    bus.backend.reset();
    bus.bank = SoundBank{};
    bus.posted.clear();
    bus.unknown.clear();
    bus.states.clear();
    bus.parameters.clear();
    bus.music = nullptr;
    bus.musicVolume = 1;
    bus.soundVolume = 1;
}

void AudioBus::Post(std::string_view eventName, const Entity* on) {
    BusState& bus = Bus();
    const SoundBank::Event* event = bus.bank.FindEvent(eventName);
    if (event == nullptr) {
        // Lists the copy kept by the bus, because the caller's text may be gone before the list is
        // read.
        bus.posted.push_back(RememberUnknown(eventName, "event"));
        return;
    }
    bus.posted.push_back(event->Name);
    if (bus.backend && !event->Clips.empty()) {
        // The pick is made even while sounds are held, so holding them does not change which
        // variants come later.
        std::size_t pick = event->Clips.size() == 1 ? 0 : PickVariant(bus, event->Clips.size());
        if (!bus.soundsHeld) bus.backend->PlayOneShot(event->Clips[pick], on);
    }
    // Reached without a backend and while sounds are held too: the hold covers clips, not the
    // music.
    RunAction(event->Do);
}

// Goes round the events: no variant is picked, no action runs and the name is not added to the
// posted list.
void AudioBus::PlayClip(std::string_view soundName, const Entity* on) {
    BusState& bus = Bus();
    int clip = bus.bank.FindClip(soundName);
    if (clip < 0) {
        RememberUnknown(soundName, "sound");
        return;
    }
    if (bus.backend && !bus.soundsHeld)
        bus.backend->PlayOneShot(static_cast<std::size_t>(clip), on);
}

// Affects only sounds asked for from now on; those already playing are not stopped.
void AudioBus::HoldSounds(bool held) {
    Bus().soundsHeld = held;
}

void AudioBus::SetState(std::string_view group, std::string_view state) {
    BusState& bus = Bus();
    auto it = bus.states.find(group);
    if (it == bus.states.end()) {
        bus.states.emplace(std::string(group), std::string(state));
    } else if (it->second == state) {
        // Setting the same value again does nothing, so it does not bring back music that a
        // StopMusic action ended.
        return;
    } else {
        it->second.assign(state);
    }
    if (!bus.bank.MusicGroup().empty() && group == bus.bank.MusicGroup()) ApplyMusic(state);
}

void AudioBus::SetParameter(std::string_view name, float value) {
    BusState& bus = Bus();
    auto it = bus.parameters.find(name);
    if (it == bus.parameters.end())
        bus.parameters.emplace(std::string(name), value);
    else
        it->second = value;
    // The value is stored whether or not the current music uses it; StartMusic reads it when a
    // state with that layer begins.
    const SoundBank::MusicState* music = bus.music;
    if (bus.backend && music != nullptr && music->HasLayer && music->Parameter == name)
        bus.backend->SetLayerVolume(LayerVolume(*music));
}

void AudioBus::SetMusicVolume(float volume) {
    Bus().musicVolume = ValidVolume(volume);
    ApplyVolumes();
}

void AudioBus::SetSoundVolume(float volume) {
    Bus().soundVolume = ValidVolume(volume);
    ApplyVolumes();
}

float AudioBus::MusicVolume() {
    return Bus().musicVolume;
}

float AudioBus::SoundVolume() {
    return Bus().soundVolume;
}

void AudioBus::ApplyVolumes() {
    const BusState& bus = Bus();
    if (bus.backend) bus.backend->SetVolumes(bus.musicVolume, bus.soundVolume);
}

// The view points into the stored string, so it holds only until that group's next SetState or a
// Shutdown.
std::string_view AudioBus::State(std::string_view group) {
    const BusState& bus = Bus();
    auto it = bus.states.find(group);
    return it == bus.states.end() ? std::string_view{} : std::string_view{it->second};
}

// A parameter never set reads as 0, which keeps a layer tied to it silent.
float AudioBus::Parameter(std::string_view name) {
    const BusState& bus = Bus();
    auto it = bus.parameters.find(name);
    return it == bus.parameters.end() ? 0.0f : it->second;
}

std::string_view AudioBus::Music() {
    const BusState& bus = Bus();
    if (bus.music == nullptr) return {};
    return bus.bank.Clips()[bus.music->Loop].Name;
}

void AudioBus::BeginFrame() {
    Bus().posted.clear();
}

// Shows the list itself, not a copy: a later Post may move it and BeginFrame empties it, so read
// it at once.
std::span<const std::string_view> AudioBus::PostedThisFrame() {
    return Bus().posted;
}

void AudioBus::ApplyMusic(std::string_view state) {
    const SoundBank::MusicState* next = Bus().bank.FindMusicState(state);
    if (next != nullptr) StartMusic(*next);  // states without music keep the current loop
}

// Keeps the address of `state`, which must therefore be one of the bank's own. It is recorded
// without a backend too, so Music answers all the same.
void AudioBus::StartMusic(const SoundBank::MusicState& state) {
    BusState& bus = Bus();
    const SoundBank::MusicState* playing = bus.music;
    bus.music = &state;
    if (!bus.backend) return;
    bool sameLoop = playing != nullptr && playing->Loop == state.Loop &&
                    playing->HasLayer == state.HasLayer && playing->Layer == state.Layer;
    if (sameLoop) {
        // two states sharing a loop: carry on without a restart, only the layer may differ
        if (state.HasLayer) bus.backend->SetLayerVolume(LayerVolume(state));
        return;
    }
    int layer = state.HasLayer ? static_cast<int>(state.Layer) : -1;
    bus.backend->PlayMusic(state.Loop, layer, state.HasLayer ? LayerVolume(state) : 0.0f);
}

void AudioBus::RunAction(SoundFile::Action action) {
    BusState& bus = Bus();
    switch (action) {
        case SoundFile::Action::None:
            return;
        case SoundFile::Action::StartMusic:
            // Only when no music is on, so posting the event twice does not restart the loop.
            if (bus.music == nullptr) ApplyMusic(State(bus.bank.MusicGroup()));
            return;
        case SoundFile::Action::StopMusic:
            if (bus.backend) bus.backend->StopMusic();
            // Without this, the next StartMusic with the same loop would take it to be still
            // playing and leave it silent.
            bus.music = nullptr;
            return;
        case SoundFile::Action::StopSounds:
            if (bus.backend) bus.backend->StopSounds();
            return;
    }
}

// Returns a view of the bus's own copy, which lasts until Shutdown. A name found here was met
// before and is not logged again.
std::string_view AudioBus::RememberUnknown(std::string_view name, const char* kind) {
    BusState& bus = Bus();
    auto it = bus.unknown.find(name);
    if (it != bus.unknown.end()) return *it;
    // Before any bank is loaded every name is unknown; that is not worth a line each.
    if (!bus.bank.Empty()) Log::Error("audio ", kind, " '", name, "' is not in the sound bank");
    return *bus.unknown.emplace(name).first;
}

// `Full` is the parameter value at which the layer is at full volume: with a Full of 4, a value of
// 1 gives 0.25 and 6 is held at 1.
float AudioBus::LayerVolume(const SoundBank::MusicState& state) {
    return std::clamp(Parameter(state.Parameter) / state.Full, 0.0f, 1.0f);
}

}  // namespace engine
