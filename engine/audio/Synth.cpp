#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float TwoPi = 6.28318530717958647692f;

/// Noise must sound the same on every run, so each voice carries its own small generator.
struct NoiseSource {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483647.5f - 1.0f;
    }
};

std::uint32_t SeedOf(const std::string& name, std::size_t voice) {
    std::uint32_t hash = 2166136261u;  // FNV-1a: stable across compilers, unlike std::hash
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    hash = (hash ^ static_cast<std::uint32_t>(voice + 1)) * 16777619u;
    return hash == 0 ? 1u : hash;
}

/// Attack, decay and release squeezed to fit when a note is shorter than all three.
struct Envelope {
    float attack, decay, sustain, release, length;

    Envelope(const SoundDef::Voice& voice, float noteLength)
        : attack(voice.Attack),
          decay(voice.Decay),
          sustain(voice.Sustain),
          release(voice.Release),
          length(noteLength) {
        float total = attack + decay + release;
        if (total > length && total > 0) {
            float fit = length / total;
            attack *= fit;
            decay *= fit;
            release *= fit;
        }
    }

    float At(float t) const {
        if (t < attack) return t / attack;
        if (t > length - release) return release > 0 ? sustain * (length - t) / release : 0;
        if (t < attack + decay) return 1.0f - (1.0f - sustain) * (t - attack) / decay;
        return sustain;
    }
};

class Oscillator {
public:
    Oscillator(const SoundDef::Voice& voice, std::uint32_t seed)
        : shape(voice.Shape), duty(voice.Duty), noise{seed}, held(noise.Next()) {}

    /// Advances by one sample at `frequency` and returns the wave's value.
    float Step(float frequency, float sampleRate) {
        phase += frequency / sampleRate;
        if (phase >= 1.0f) {
            phase -= std::floor(phase);
            held = noise.Next();  // noise is sampled and held at the voice's pitch
        }
        switch (shape) {
            case SoundDef::Wave::Sine:
                return std::sin(TwoPi * phase);
            case SoundDef::Wave::Square:
                return phase < duty ? 1.0f : -1.0f;
            case SoundDef::Wave::Triangle:
                return 1.0f - 4.0f * std::fabs(phase - 0.5f);
            case SoundDef::Wave::Saw:
                return 2.0f * phase - 1.0f;
            case SoundDef::Wave::Noise:
                return held;
        }
        return 0;
    }

private:
    SoundDef::Wave shape;
    float duty;
    NoiseSource noise;
    float held;
    float phase = 0;
};

/// The tremolo's volume at t seconds into a tone: full at its start, so attacks keep their bite.
float Tremolo(const SoundDef::Voice& voice, float t) {
    if (voice.TremoloDepth <= 0) return 1.0f;
    return 1.0f - voice.TremoloDepth * 0.5f * (1.0f - std::cos(TwoPi * voice.TremoloRate * t));
}

/// Adds one swept, enveloped tone at `start` samples into `out`.
void AddTone(Oscillator& oscillator, const SoundDef::Voice& voice, float from, float to,
             float length, std::size_t start, int sampleRate, std::vector<float>& out) {
    auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(sampleRate)));
    if (count == 0) return;
    Envelope envelope(voice, length);
    // an exponential sweep sounds even to the ear, a linear one rushes at the top
    double frequency = from;
    double step = std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(count));
    float rate = static_cast<float>(sampleRate);
    for (std::size_t i = 0; i < count && start + i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        out[start + i] += oscillator.Step(static_cast<float>(frequency), rate) * envelope.At(t) *
                          Tremolo(voice, t) * voice.Volume;
        frequency *= step;
    }
}

}  // namespace

std::vector<float> Synth::Render(const SoundDef& sound, int sampleRate) {
    auto length =
        static_cast<std::size_t>(std::lround(sound.Duration() * static_cast<float>(sampleRate)));
    std::vector<float> out(length, 0.0f);
    for (std::size_t i = 0; i < sound.Voices.size(); ++i)
        RenderVoice(sound.Voices[i], SeedOf(sound.Name, i), sampleRate, out);
    for (float& sample : out) sample = std::clamp(sample * sound.Volume, -1.0f, 1.0f);
    return out;
}

void Synth::RenderVoice(const SoundDef::Voice& voice, std::uint32_t seed, int sampleRate,
                        std::vector<float>& out) {
    Oscillator oscillator(voice, seed);
    float rate = static_cast<float>(sampleRate);
    if (voice.Notes.empty()) {
        auto start = static_cast<std::size_t>(std::lround(voice.Delay * rate));
        AddTone(oscillator, voice, voice.From, voice.To, voice.Length, start, sampleRate, out);
        return;
    }
    float bend = std::exp2(voice.Bend / 12.0f);
    double at = voice.Delay;  // seconds, summed in double so long loops do not drift
    for (int pass = 0; pass < voice.Repeat; ++pass) {
        for (const SoundDef::Note& note : voice.Notes) {
            auto start = static_cast<std::size_t>(std::llround(at * rate));
            if (note.Frequency > 0)
                AddTone(oscillator, voice, note.Frequency, note.Frequency * bend, note.Length,
                        start, sampleRate, out);
            at += note.Length;
        }
    }
}

}  // namespace engine
