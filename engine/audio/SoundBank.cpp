/*
 * Turns a folder of definition files into one bank whose events and music states refer to clips by
 * index. Load reads the files, then Build adds sounds first, because events and music look their
 * clips up by name. Build fills a separate bank and replaces this one only when every step
 * succeeds, so a failed load leaves the old content in place. Samples come last: Render
 * synthesises them from the kept definitions, and does so again when the rate changes.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

bool ListDefinitionFiles(const std::filesystem::path& folder,
                         std::vector<std::filesystem::path>& paths, std::string& error) {
    std::error_code failure;
    std::filesystem::directory_iterator it(folder, failure);
    if (failure) {
        error = folder.string() + ": cannot list the sound folder (" + failure.message() + ")";
        return false;
    }
    for (const auto& entry : it) {
        if (entry.path().extension() == ".json" && entry.is_regular_file(failure))
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());  // the same bank whatever order the disk lists
    return true;
}

}  // namespace

// All files are read before Build starts, and the first failure ends the load. A folder without
// definition files still succeeds and leaves an empty bank.
bool SoundBank::Load(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> paths;
    if (!ListDefinitionFiles(folder, paths, error)) return false;
    std::vector<SoundFile> files(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!files[i].Read(paths[i], error)) return false;
    return Build(std::move(files), error);
}

/// Every name a bank's files define (sounds, events, music states), with where it came from,
/// so a clash names both files.
class SoundBank::NameClaims {
public:
    // The first claim of a key stays, as emplace changes nothing for a later one. If a.json and
    // b.json both define a sound 'hit', the error for b.json ends with "taken by a sound in
    // a.json".
    bool Claim(const std::string& key, std::string_view name, const SoundFile& file,
               const char* kind, std::string& error) {
        std::string where = std::string(kind) + " in " + file.Path.filename().string();
        auto [it, fresh] = origin.emplace(key, where);
        if (!fresh)
            error = file.Path.string() + ": " + kind + " " + Quoted(name) +
                    ": the name is already taken by a " + it->second;
        return fresh;
    }

private:
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> origin;
};

bool SoundBank::Build(std::vector<SoundFile> files, std::string& error) {
    SoundBank bank;
    NameClaims names;
    if (!bank.AddSounds(files, names, error)) return false;
    // Events refer to sounds, so they are resolved once every file's sounds are known.
    if (!bank.AddEvents(files, names, error)) return false;
    // These events carry names AddSounds has already claimed, so they are added without a claim; a
    // second one would fail.
    bank.AddSoundsAsEvents();
    if (!bank.AddMusic(files, names, error)) return false;
    // The rate is saved first because the move replaces sampleRate too; the new clips have no
    // samples until Render fills them.
    int rate = sampleRate;
    *this = std::move(bank);
    if (rate > 0) Render(rate);
    return true;
}

bool SoundBank::AddSounds(std::vector<SoundFile>& files, NameClaims& names, std::string& error) {
    for (SoundFile& file : files) {
        for (SoundDef& sound : file.Sounds) {
            if (!names.Claim(sound.Name, sound.Name, file, "sound", error)) return false;
            // The size before the push is the new clip's index, and clips and definitions grow
            // together so that one index serves both. The move comes last because the lines before
            // it still read sound.Name.
            clipIndex.emplace(sound.Name, definitions.size());
            clips.push_back({sound.Name, {}});
            definitions.push_back(std::move(sound));
        }
    }
    return true;
}

bool SoundBank::AddEvents(const std::vector<SoundFile>& files, NameClaims& names,
                          std::string& error) {
    for (const SoundFile& file : files) {
        for (const SoundFile::Event& source : file.Events) {
            if (!names.Claim(source.Name, source.Name, file, "event", error)) return false;
            Event event{source.Name, {}, source.Do};
            for (const std::string& sound : source.Play) {
                int clip = FindClip(sound);
                if (clip < 0) {
                    error = file.Path.string() + ": event " + Quoted(source.Name) +
                            " plays unknown sound " + Quoted(sound);
                    return false;
                }
                // Indexes keep the order of Play, and a sound listed twice is stored twice.
                event.Clips.push_back(static_cast<std::size_t>(clip));
            }
            eventIndex.emplace(event.Name, events.size());
            events.push_back(std::move(event));
        }
    }
    return true;
}

void SoundBank::AddSoundsAsEvents() {
    // Every sound is also an event that plays it, unless an event took the name already.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string& name = clips[i].Name;
        eventIndex.emplace(name, events.size());
        events.push_back({name, {i}, SoundFile::Action::None});
    }
}

bool SoundBank::AddMusic(const std::vector<SoundFile>& files, NameClaims& names,
                         std::string& error) {
    for (const SoundFile& file : files) {
        if (file.MusicGroup.empty()) continue;
        // Several files may add music states as long as they name the same group; the first of
        // them sets it.
        if (!musicGroup.empty() && musicGroup != file.MusicGroup) {
            error = file.Path.string() + ": music follows group " + Quoted(file.MusicGroup) +
                    " but another file made it follow " + Quoted(musicGroup);
            return false;
        }
        musicGroup = file.MusicGroup;
        // A state 'Menu' is claimed as a line break plus 'Menu', so it can share its name with a
        // sound 'Menu' but not with another state.
        for (const SoundFile::MusicState& source : file.Music) {
            // Music states live in a name space of their own, apart from sounds and events.
            if (!names.Claim("\n" + source.State, source.State, file, "music state", error))
                return false;
            MusicState state{source.State, 0, false, 0, source.Parameter, source.Full};
            int loop = FindClip(source.Loop);
            int layer = source.Layer.empty() ? -1 : FindClip(source.Layer);
            if (loop < 0 || (!source.Layer.empty() && layer < 0)) {
                error = file.Path.string() + ": music state " + Quoted(source.State) +
                        " uses unknown sound " + Quoted(loop < 0 ? source.Loop : source.Layer);
                return false;
            }
            state.Loop = static_cast<std::size_t>(loop);
            state.HasLayer = layer >= 0;
            // Layer falls back to 0, which is also a valid clip index, so HasLayer has to be
            // checked before Layer is used.
            state.Layer = layer >= 0 ? static_cast<std::size_t>(layer) : 0;
            music.push_back(std::move(state));
        }
    }
    return true;
}

void SoundBank::Render(int rate) {
    // A rate of 0 or below leaves the bank as it is, and so does the current rate, which spares a
    // second synthesis.
    if (rate <= 0 || rate == sampleRate) return;
    sampleRate = rate;
    for (std::size_t i = 0; i < clips.size(); ++i)
        clips[i].Samples = Synth::Render(definitions[i], rate);
}

// The pointer leads into events, so the next successful Build makes it stale; nullptr means the
// name is unknown.
const SoundBank::Event* SoundBank::FindEvent(std::string_view name) const {
    auto it = eventIndex.find(name);
    return it == eventIndex.end() ? nullptr : &events[it->second];
}

int SoundBank::FindClip(std::string_view name) const {
    auto it = clipIndex.find(name);
    return it == clipIndex.end() ? -1 : static_cast<int>(it->second);
}

const SoundBank::MusicState* SoundBank::FindMusicState(std::string_view state) const {
    for (const MusicState& entry : music)
        if (entry.State == state) return &entry;
    return nullptr;
}

}  // namespace engine
