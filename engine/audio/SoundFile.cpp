/*
 * Turns the JSON text of a sound definition file into the records of SoundFile, refusing unknown
 * fields, wrong types and values out of range. Read loads the bytes and hands them to Parse, which
 * drops the previous contents and passes the sections' entries down to smaller readers, from sound
 * to voice to note. A reader that fails returns false with a reason in `why`, and its callers put
 * the place in front as the failure travels up. Absent optional keys keep the record's defaults,
 * so the readers must be given fresh records. After a failed Parse the records read before the
 * fault remain, so the contents count only when it returned true.
 */
#include "engine/audio/SoundFile.h"

#include "engine/platform/JsonErrorProbe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Bounds that keep a typo from asking for minutes of audio or inaudible pitches.
constexpr float MaxSeconds = 60;
// Synth divides a tone's end frequency by its start, so a pitch must stay above zero; 0 Hz is left
// to mean a rest.
constexpr float MinHz = 1;
constexpr float MaxHz = 20000;
// The messages in ReadNote, ReadNotes and ReadSound spell these limits out as text, so a changed
// limit needs its message changed too.
constexpr std::size_t MaxVoices = 8;
constexpr std::size_t MaxNotes = 4096;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

/// Records where the JSON text stops making sense, without exceptions.
std::string SyntaxError(std::string_view text) {
    // The failed parse in Parse gave no position, so the text is run through a second time with a
    // handler that keeps one.
    engine::JsonErrorProbe probe;
    json::sax_parse(text, &probe);
    std::size_t end = std::min(probe.Position, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string token = probe.LastToken.size() > 20
                            ? probe.LastToken.substr(probe.LastToken.size() - 20)
                            : probe.LastToken;
    return "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
           (token.empty() ? "" : " (after " + Quoted(token) + ")");
}

// Makes a misspelt optional key an error; otherwise its default would be used silently. Callers
// run IsObject first, because the iterator's key() throws on an array.
bool OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed,
              std::string& why) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            why = "unknown field " + Quoted(it.key());
            return false;
        }
    }
    return true;
}

bool IsObject(const json& value, std::string_view what, std::string& why) {
    if (value.is_object()) return true;
    why = std::string(what) + " must be an object";
    return false;
}

/// Reads an optional number in [low, high]; an absent key keeps `out`.
bool Number(const json& object, const char* key, float low, float high, float& out,
            std::string& why) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) {
        why = Quoted(key) + " must be a number";
        return false;
    }
    // The range is tested on the double, before narrowing, so 1e300 is refused instead of
    // overflowing a float.
    double value = it->get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
        std::ostringstream text;
        text << Quoted(key) << " must be between " << low << " and " << high;
        why = text.str();
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// An absent key succeeds and leaves `out` alone, while an empty string is an error. A caller that
// passes an empty `out` can therefore read "still empty" as "key missing".
bool Text(const json& object, const char* key, std::string& out, std::string& why) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        why = Quoted(key) + " must be a non-empty string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool WaveNamed(const std::string& name, SoundDef::Wave& out) {
    static const std::pair<std::string_view, SoundDef::Wave> waves[] = {
        {"sine", SoundDef::Wave::Sine},         {"square", SoundDef::Wave::Square},
        {"triangle", SoundDef::Wave::Triangle}, {"saw", SoundDef::Wave::Saw},
        {"noise", SoundDef::Wave::Noise},
    };
    for (const auto& [waveName, wave] : waves) {
        if (waveName == name) {
            out = wave;
            return true;
        }
    }
    return false;
}

/// "A4", "C#5", "Eb3" → Hz; "-" is a rest (0 Hz).
bool PitchNamed(std::string_view name, float& hz) {
    if (name == "-") {
        hz = 0;
        return true;
    }
    static constexpr std::string_view letters = "CDEFGAB";
    // Semitones above C, matched to `letters` by index, so the two must keep the same order.
    static constexpr int steps[] = {0, 2, 4, 5, 7, 9, 11};
    if (name.size() < 2 || name.size() > 3) return false;
    std::size_t letter = letters.find(name[0]);
    if (letter == std::string_view::npos) return false;
    int semitone = steps[letter];
    std::size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    // The size test must come first: for "C#" `at` already equals the size, and name[at] would
    // read past the end. Exactly one digit has to remain, so octaves run from 0 to 9.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return false;
    // Octave 4 starts at 60, so "A4" is 5 * 12 + 9 = 69, which gives 440 Hz, and "C#5" is 73,
    // about 554 Hz. "Cb4" falls to 59, the same pitch as "B3".
    int midi = (name[at] - '0' + 1) * 12 + semitone;
    hz = 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
    return true;
}

bool ReadNote(const json& item, float beat, SoundDef::Note& note, std::string& why) {
    // Points at the item itself or at the first element of a pair, so both forms share the pitch
    // checks below. A bare pitch lasts one beat.
    const json* pitch = &item;
    float beats = 1;
    if (item.is_array()) {
        if (item.size() != 2 || !item[1].is_number()) {
            why = "a note must be \"C5\" or [\"C5\", beats]";
            return false;
        }
        pitch = &item[0];
        double value = item[1].get<double>();
        if (!std::isfinite(value) || value <= 0 || value > 64) {
            why = "a note's beats must be between 0 and 64";
            return false;
        }
        beats = static_cast<float>(value);
    }
    // A number is taken as Hz. Its lower bound shuts out 0, so a rest has to be written "-".
    if (pitch->is_number()) {
        double hz = pitch->get<double>();
        if (!std::isfinite(hz) || hz < MinHz || hz > MaxHz) {
            why = "a note's frequency must be between 1 and 20000";
            return false;
        }
        note.Frequency = static_cast<float>(hz);
    } else if (!pitch->is_string() ||
               !PitchNamed(pitch->get_ref<const std::string&>(), note.Frequency)) {
        why = "unknown note " +
              (pitch->is_string() ? Quoted(pitch->get<std::string>()) : pitch->dump());
        return false;
    }
    note.Length = beats * beat;
    return true;
}

bool ReadNotes(const json& voice, SoundDef::Voice& out, std::string& why) {
    // The const operator[] needs the key to exist, so ReadVoice calls this only after
    // contains("notes").
    const json& notes = voice["notes"];
    if (!notes.is_array() || notes.empty() || notes.size() > MaxNotes) {
        why = "'notes' must be a list of 1 to 4096 notes";
        return false;
    }
    float beat = 0.125f;
    float repeat = 1;
    if (!Number(voice, "beat", 0.01f, 4, beat, why)) return false;
    if (!Number(voice, "repeat", 1, 64, repeat, why)) return false;
    if (!Number(voice, "bend", -48, 48, out.Bend, why)) return false;
    // Number yields a float, so 2.5 would get this far and be cut to 2 by the cast.
    if (repeat != std::floor(repeat)) {
        why = "'repeat' must be a whole number";
        return false;
    }
    out.Repeat = static_cast<int>(repeat);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SoundDef::Note note;
        if (!ReadNote(notes[i], beat, note, why)) {
            why = "note " + std::to_string(i + 1) + ": " + why;
            return false;
        }
        out.Notes.push_back(note);
    }
    return true;
}

// The times may add up to more than a note lasts, since Synth's Envelope scales them to fit: 0.1,
// 0.1 and 0.2 s on a 0.2 s note are each halved.
bool ReadEnvelope(const json& voice, SoundDef::Voice& out, std::string& why) {
    auto it = voice.find("adsr");
    if (it == voice.end()) return true;
    bool fits = it->is_array() && it->size() == 4 &&
                std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); });
    if (fits) {
        float values[4];
        for (int i = 0; i < 4; ++i) values[i] = static_cast<float>((*it)[i].get<double>());
        // The shared test allows up to 60, which suits the three times; sustain is a level and
        // needs its own limit of 1.
        fits = std::all_of(std::begin(values), std::end(values),
                           [](float v) { return std::isfinite(v) && v >= 0 && v <= MaxSeconds; }) &&
               values[2] <= 1;
        out.Attack = values[0];
        out.Decay = values[1];
        out.Sustain = values[2];
        out.Release = values[3];
    }
    if (!fits) why = "'adsr' must be [attack s, decay s, sustain 0..1, release s]";
    return fits;
}

bool ReadTremolo(const json& voice, SoundDef::Voice& out, std::string& why) {
    auto it = voice.find("tremolo");
    if (it == voice.end()) return true;
    bool fits = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number();
    if (fits) {
        double rate = (*it)[0].get<double>();
        double depth = (*it)[1].get<double>();
        fits = std::isfinite(rate) && rate >= 0.1 && rate <= 60 && std::isfinite(depth) &&
               depth >= 0 && depth <= 1;
        out.TremoloRate = static_cast<float>(rate);
        out.TremoloDepth = static_cast<float>(depth);
    }
    if (!fits) why = "'tremolo' must be [rate 0.1..60 Hz, depth 0..1]";
    return fits;
}

bool ReadVoice(const json& voice, SoundDef::Voice& out, std::string& why) {
    if (!IsObject(voice, "a voice", why)) return false;
    if (!OnlyKeys(voice,
                  {"wave", "from", "to", "length", "notes", "beat", "repeat", "bend", "delay",
                   "volume", "duty", "adsr", "tremolo"},
                  why))
        return false;
    std::string wave;
    if (!Text(voice, "wave", wave, why)) return false;
    if (wave.empty()) {
        why = "'wave' is missing";
        return false;
    }
    if (!WaveNamed(wave, out.Shape)) {
        why = "unknown wave " + Quoted(wave) + " (sine, square, triangle, saw, noise)";
        return false;
    }
    if (!Number(voice, "delay", 0, MaxSeconds, out.Delay, why)) return false;
    if (!Number(voice, "volume", 0, 1, out.Volume, why)) return false;
    if (!Number(voice, "duty", 0.01f, 0.99f, out.Duty, why)) return false;
    if (!ReadEnvelope(voice, out, why)) return false;
    if (!ReadTremolo(voice, out, why)) return false;
    if (voice.contains("notes")) {
        // Mixing the forms is refused because Voice::End and Synth ignore the single tone as soon
        // as Notes has entries.
        if (voice.contains("from") || voice.contains("to") || voice.contains("length")) {
            why = "a voice has either 'notes' or 'from'/'to'/'length', not both";
            return false;
        }
        return ReadNotes(voice, out, why);
    }
    // Number accepts a missing key, so without this test the voice would quietly play at 440 Hz or
    // for 0.2 s.
    if (!voice.contains("from") || !voice.contains("length")) {
        why = "a voice needs 'from' and 'length' (or 'notes')";
        return false;
    }
    if (!Number(voice, "from", MinHz, MaxHz, out.From, why)) return false;
    // Set before `to` is read, so a voice with only "from": 220 holds its pitch instead of
    // sweeping to the default 440.
    out.To = out.From;
    if (!Number(voice, "to", MinHz, MaxHz, out.To, why)) return false;
    return Number(voice, "length", 0.001f, MaxSeconds, out.Length, why);
}

bool ReadSound(const std::string& name, const json& sound, SoundDef& out, std::string& why) {
    // Synth seeds the noise from this name, so renaming a sound that uses noise changes its
    // samples.
    out.Name = name;
    if (!IsObject(sound, "a sound", why)) return false;
    if (!OnlyKeys(sound, {"volume", "voices"}, why)) return false;
    if (!Number(sound, "volume", 0, 1, out.Volume, why)) return false;
    auto voices = sound.find("voices");
    if (voices == sound.end() || !voices->is_array() || voices->empty() ||
        voices->size() > MaxVoices) {
        why = "'voices' must be a list of 1 to 8 voices";
        return false;
    }
    for (std::size_t i = 0; i < voices->size(); ++i) {
        SoundDef::Voice voice;
        if (!ReadVoice((*voices)[i], voice, why)) {
            why = "voice " + std::to_string(i + 1) + ": " + why;
            return false;
        }
        out.Voices.push_back(std::move(voice));
    }
    // The limits on single fields do not bound the total: one note of 64 beats at 4 s a beat lasts
    // 256 s and passes ReadNotes. Synth sizes its buffer from Duration, so the sum is checked
    // here.
    if (out.Duration() > MaxSeconds) {
        why = "lasts longer than 60 seconds";
        return false;
    }
    return true;
}

bool ActionNamed(const std::string& name, SoundFile::Action& out) {
    static const std::pair<std::string_view, SoundFile::Action> actions[] = {
        {"nothing", SoundFile::Action::None},
        {"start_music", SoundFile::Action::StartMusic},
        {"stop_music", SoundFile::Action::StopMusic},
        {"stop_sounds", SoundFile::Action::StopSounds},
    };
    for (const auto& [actionName, action] : actions) {
        if (actionName == name) {
            out = action;
            return true;
        }
    }
    return false;
}

bool ReadEvent(const std::string& name, const json& event, SoundFile::Event& out,
               std::string& why) {
    out.Name = name;
    if (!IsObject(event, "an event", why)) return false;
    if (!OnlyKeys(event, {"play", "do"}, why)) return false;
    // An event meant to have no effect must say so with "do": "nothing".
    if (!event.contains("play") && !event.contains("do")) {
        why = "an event needs 'play' or 'do'";
        return false;
    }
    if (auto play = event.find("play"); play != event.end()) {
        json list = play->is_string() ? json::array({*play}) : *play;  // one sound or a list
        // The array test comes first because iterating a JSON object visits its values, so {"a":
        // "b"} would otherwise pass as a list of names.
        bool valid = list.is_array() && !list.empty() &&
                     std::all_of(list.begin(), list.end(), [](const json& v) {
                         return v.is_string() && !v.get_ref<const std::string&>().empty();
                     });
        if (!valid) {
            why = "'play' must be a sound name or a list of sound names";
            return false;
        }
        // Only the names are kept here; a sound may be defined in another file, so SoundBank
        // checks that they exist.
        for (const json& sound : list) out.Play.push_back(sound.get<std::string>());
    }
    std::string action;
    if (!Text(event, "do", action, why)) return false;
    if (!action.empty() && !ActionNamed(action, out.Do)) {
        why =
            "unknown action " + Quoted(action) + " (nothing, start_music, stop_music, stop_sounds)";
        return false;
    }
    return true;
}

bool ReadMusicState(const std::string& state, const json& entry, SoundFile::MusicState& out,
                    std::string& why) {
    out.State = state;
    if (!IsObject(entry, "a music state", why)) return false;
    if (!OnlyKeys(entry, {"loop", "layer", "parameter", "full"}, why)) return false;
    if (!Text(entry, "loop", out.Loop, why) || !Text(entry, "layer", out.Layer, why) ||
        !Text(entry, "parameter", out.Parameter, why))
        return false;
    if (out.Loop.empty()) {
        why = "'loop' is missing";
        return false;
    }
    // True when just one of the two is given: a layer needs a parameter to fade it, and a
    // parameter needs a layer to act on.
    if (out.Layer.empty() != out.Parameter.empty()) {
        why = "'layer' and 'parameter' go together";
        return false;
    }
    if (!Number(entry, "full", 0.001f, 1e6f, out.Full, why)) return false;
    return true;
}

bool ReadMusic(const json& music, SoundFile& file, std::string& why) {
    if (!IsObject(music, "'music'", why)) return false;
    if (!OnlyKeys(music, {"group", "states"}, why)) return false;
    // Set before the key is read, so a file without "group" gets this name. A non-empty group also
    // marks the file as assigning music, even when "states" is empty.
    file.MusicGroup = "GameState";
    if (!Text(music, "group", file.MusicGroup, why)) return false;
    auto states = music.find("states");
    if (states == music.end() || !states->is_object()) {
        why = "'music' needs 'states', an object of state name to loop";
        return false;
    }
    // The json object keeps its keys sorted, so states arrive in name order, not in file order.
    for (auto it = states->begin(); it != states->end(); ++it) {
        SoundFile::MusicState state;
        if (!ReadMusicState(it.key(), it.value(), state, why)) {
            why = "music state " + Quoted(it.key()) + ": " + why;
            return false;
        }
        file.Music.push_back(std::move(state));
    }
    return true;
}

// Checks shape only, and an absent section is fine. Parse runs it before using key() on the
// entries; "music" is left to ReadMusic, which checks its own shape.
bool ReadSection(const json& root, const char* key, std::string& why) {
    auto it = root.find(key);
    if (it == root.end() || it->is_object()) return true;
    why = Quoted(key) + " must be an object of name to definition";
    return false;
}

}  // namespace

bool SoundFile::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    // Parse has not run yet, so a file that cannot be opened leaves the earlier contents in place.
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

bool SoundFile::Parse(std::string_view text, const std::filesystem::path& path,
                      std::string& error) {
    Path = path;
    Sounds.clear();
    Events.clear();
    MusicGroup.clear();
    Music.clear();
    std::string why;
    // Puts the file in front of the places gathered on the way up, as in "x.json: sound 'hit':
    // voice 2: note 3: unknown note 'H4'".
    auto fail = [&](const std::string& what) {
        error = path.string() + ": " + what;
        return false;
    };
    // The false turns exceptions off; bad text comes back as a discarded value instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail(SyntaxError(text));
    if (!IsObject(root, "the file", why)) return fail(why);
    if (!OnlyKeys(root, {"about", "sounds", "events", "music"}, why)) return fail(why);
    for (const char* section : {"sounds", "events"})
        if (!ReadSection(root, section, why)) return fail(why);
    if (auto sounds = root.find("sounds"); sounds != root.end()) {
        for (auto it = sounds->begin(); it != sounds->end(); ++it) {
            SoundDef sound;
            if (!ReadSound(it.key(), it.value(), sound, why))
                return fail("sound " + Quoted(it.key()) + ": " + why);
            Sounds.push_back(std::move(sound));
        }
    }
    if (auto events = root.find("events"); events != root.end()) {
        for (auto it = events->begin(); it != events->end(); ++it) {
            Event event;
            if (!ReadEvent(it.key(), it.value(), event, why))
                return fail("event " + Quoted(it.key()) + ": " + why);
            Events.push_back(std::move(event));
        }
    }
    if (auto music = root.find("music"); music != root.end())
        if (!ReadMusic(*music, *this, why)) return fail(why);
    return true;
}

}  // namespace engine
