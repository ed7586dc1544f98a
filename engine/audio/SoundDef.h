#pragma once
// One named sound as its definition file describes it: a few voices, each a waveform with an
// envelope, played either as one swept tone or as a short sequence of notes.
#include <string>
#include <vector>

namespace engine {

struct SoundDef {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    /// One step of a note sequence; Frequency 0 is a rest.
    struct Note {
        float Frequency = 0;
        float Length = 0;
    };

    struct Voice {
        Wave Shape = Wave::Sine;
        // a single tone, swept from From to To over Length (used when Notes is empty)
        float From = 440;
        float To = 440;
        float Length = 0.2f;
        // a note sequence, played Repeat times; each note bends by Bend semitones
        std::vector<Note> Notes;
        int Repeat = 1;
        float Bend = 0;
        // mixing
        float Delay = 0;
        float Volume = 1;
        float Duty = 0.5f;
        // envelope, applied to the tone or to every note; the release ends inside it
        float Attack = 0.005f;
        float Decay = 0.05f;
        float Sustain = 0.7f;
        float Release = 0.05f;
        // a swell and dip of the volume TremoloRate times a second, down to 1 - TremoloDepth:
        // the swirl of a whirlwind, the flutter of wings
        float TremoloRate = 0;
        float TremoloDepth = 0;

        /// Seconds from the sound's start to the end of this voice.
        float End() const {
            if (Notes.empty()) return Delay + Length;
            float sequence = 0;
            for (const Note& note : Notes) sequence += note.Length;
            return Delay + sequence * static_cast<float>(Repeat);
        }
    };

    std::string Name;
    float Volume = 1;
    std::vector<Voice> Voices;

    float Duration() const {
        float longest = 0;
        for (const Voice& voice : Voices) longest = voice.End() > longest ? voice.End() : longest;
        return longest;
    }
};

}  // namespace engine
