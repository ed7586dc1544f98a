#pragma once
// The bank: every sound, event and music state of the definition files in one folder, with the
// sounds synthesised into samples once. Names are looked up without allocating.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/NameHash.h"
#include "engine/audio/SoundDef.h"
#include "engine/audio/SoundFile.h"

namespace engine {

class SoundBank {
public:
    /// A synthesised sound: mono samples in [-1, 1] at the bank's sample rate.
    struct Clip {
        std::string Name;
        std::vector<float> Samples;
    };

    struct Event {
        std::string Name;
        std::vector<std::size_t> Clips;  // indices into Clips(); one is picked per post
        SoundFile::Action Do = SoundFile::Action::None;
    };

    struct MusicState {
        std::string State;
        std::size_t Loop = 0;
        bool HasLayer = false;
        std::size_t Layer = 0;
        std::string Parameter;
        float Full = 1;
    };

    /// Reads every *.json file in folder (in name order) and checks that every name they refer
    /// to exists. On failure returns false, sets error to one line naming the file, and leaves
    /// this bank as it was.
    bool Load(const std::filesystem::path& folder, std::string& error);
    /// Builds a bank from files already read (tests and tools); same checks as Load.
    bool Build(std::vector<SoundFile> files, std::string& error);
    /// Synthesises every clip at sampleRate; does nothing when already at that rate.
    void Render(int sampleRate);

    // queries
    bool Empty() const { return clips.empty() && events.empty(); }
    int SampleRate() const { return sampleRate; }
    const std::vector<Clip>& Clips() const { return clips; }
    const Event* FindEvent(std::string_view name) const;
    /// The clip's index, or -1.
    int FindClip(std::string_view name) const;
    std::string_view MusicGroup() const { return musicGroup; }
    const MusicState* FindMusicState(std::string_view state) const;
    const std::vector<MusicState>& MusicStates() const { return music; }

private:
    class NameClaims;

    // the phases of Build, each into this (fresh) bank
    bool AddSounds(std::vector<SoundFile>& files, NameClaims& names, std::string& error);
    bool AddEvents(const std::vector<SoundFile>& files, NameClaims& names, std::string& error);
    void AddSoundsAsEvents();
    bool AddMusic(const std::vector<SoundFile>& files, NameClaims& names, std::string& error);

    std::vector<SoundDef> definitions;
    std::vector<Clip> clips;
    std::vector<Event> events;
    std::vector<MusicState> music;
    std::string musicGroup;
    int sampleRate = 0;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> clipIndex;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> eventIndex;
};

}  // namespace engine
