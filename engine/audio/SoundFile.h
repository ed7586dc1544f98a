#pragma once
// One sound definition file (assets/audio/*.json) read into plain records: its sounds, the
// events that are not simply "play the sound of the same name", and the music it assigns to
// states. Reading never throws; a bad file yields one line saying where and what is wrong.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundDef.h"

namespace engine {

class SoundFile {
public:
    /// What an event does besides playing one of its sounds.
    enum class Action { None, StartMusic, StopMusic, StopSounds };

    struct Event {
        std::string Name;
        std::vector<std::string> Play;  // one is picked at random on every post
        Action Do = Action::None;
    };

    /// The loop a music state plays, and the optional layer a game parameter fades in.
    struct MusicState {
        std::string State;
        std::string Loop;
        std::string Layer;
        std::string Parameter;
        float Full = 1;  // the parameter value at which the layer plays at full volume
    };

    std::filesystem::path Path;
    std::vector<SoundDef> Sounds;
    std::vector<Event> Events;
    std::string MusicGroup;  // empty when the file assigns no music
    std::vector<MusicState> Music;

    /// Reads the file at path. On failure returns false and sets error to
    /// "<file>: <what is wrong>".
    bool Read(const std::filesystem::path& path, std::string& error);
    /// The same from text already in memory; `path` only names the file in messages.
    bool Parse(std::string_view text, const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
