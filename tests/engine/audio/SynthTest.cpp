/*
 * Renders small sound definitions to sample vectors and measures the outcome, so no stored
 * waveforms are needed. OneVoice and Tone build a definition, Synth::Render turns it into floats,
 * and Peak and ZeroCrossings reduce a span of them to a loudness and a pitch estimate. Spans are
 * sample indices with an exclusive end, so times in seconds are converted through Rate.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Divides evenly by the 4, 8, 10 and 100 used below, giving 2000, 1000, 800 and 80 samples, so
// those integer divisions lose nothing.
constexpr int Rate = 8000;

SoundDef OneVoice(SoundDef::Voice voice, float volume = 1) {
    SoundDef sound;
    sound.Name = "test";
    sound.Volume = volume;
    sound.Voices.push_back(std::move(voice));
    return sound;
}

SoundDef::Voice Tone(SoundDef::Wave wave, float from, float to, float length) {
    SoundDef::Voice voice;
    voice.Shape = wave;
    voice.From = from;
    voice.To = to;
    voice.Length = length;
    return voice;
}

// A span that is empty or lies past the end yields 0, the same as silence, so a silence check only
// means something once the length has been asserted.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// Zero counts as positive, so pure silence has no crossings. A steady tone crosses about twice per
// cycle: 440 Hz over 0.1 s gives roughly 88. Unlike Peak, this does not stop at the vector's end,
// so the caller must keep the upper bound within it.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

TEST(Synth, EveryWaveSoundsForItsLengthAndStaysInRange) {
    for (auto wave : {SoundDef::Wave::Sine, SoundDef::Wave::Square, SoundDef::Wave::Triangle,
                      SoundDef::Wave::Saw, SoundDef::Wave::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        std::vector<float> out = Synth::Render(OneVoice(Tone(wave, 440, 440, 0.25f)), Rate);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(Rate / 4));
        EXPECT_GT(Peak(out, 0, out.size()), 0.3f);
        EXPECT_LE(Peak(out, 0, out.size()), 1.0f);
    }
}

TEST(Synth, EnvelopeStartsAndEndsSilentSoLoopsDoNotClick) {
    SoundDef::Voice voice = Tone(SoundDef::Wave::Square, 220, 220, 0.5f);
    voice.Attack = 0.05f;
    voice.Release = 0.05f;
    std::vector<float> out = Synth::Render(OneVoice(voice), Rate);
    // A square wave has no quiet samples of its own, so near-silence at both ends can only come
    // from the envelope.
    EXPECT_LT(std::fabs(out.front()), 0.01f);
    EXPECT_LT(std::fabs(out.back()), 0.01f);
    EXPECT_GT(Peak(out, out.size() / 4, out.size() / 2), 0.5f);
}

TEST(Synth, SweepRaisesThePitchFromStartToEnd) {
    std::vector<float> out =
        Synth::Render(OneVoice(Tone(SoundDef::Wave::Sine, 200, 2000, 1.0f)), Rate);
    std::size_t quarter = out.size() / 4;
    int early = ZeroCrossings(out, 0, quarter);
    int late = ZeroCrossings(out, out.size() - quarter, out.size());
    // A sweep linear in frequency would average 425 Hz in the first quarter and 1775 Hz in the
    // last, a ratio of about 4.2, so this factor leaves little room.
    EXPECT_GT(late, early * 4);
}

TEST(Synth, NotesPlayInOrderWithRestsSilent) {
    SoundDef::Voice voice;
    voice.Shape = SoundDef::Wave::Triangle;
    // Each entry is a frequency and a length in seconds, and frequency 0 is a rest. Three entries
    // played twice last 0.6 s, or 4800 samples.
    voice.Notes = {{440, 0.1f}, {0, 0.1f}, {880, 0.1f}};
    voice.Repeat = 2;
    voice.Attack = voice.Release = 0.01f;
    std::vector<float> out = Synth::Render(OneVoice(voice), Rate);
    // The cast truncates, so adding 0.5 first rounds to the nearest sample should the product land
    // just under a whole number.
    ASSERT_EQ(out.size(), static_cast<std::size_t>(Rate * 0.6 + 0.5));
    std::size_t note = Rate / 10;
    EXPECT_GT(Peak(out, 0, note), 0.3f);
    EXPECT_EQ(Peak(out, note, 2 * note), 0.0f);
    EXPECT_GT(Peak(out, 2 * note, 3 * note), 0.3f);
    // An octave up doubles the crossings; asking for half as many again leaves room for the
    // envelope's edges.
    EXPECT_GT(ZeroCrossings(out, 2 * note, 3 * note), ZeroCrossings(out, 0, note) * 3 / 2);
    EXPECT_GT(Peak(out, 3 * note, 4 * note), 0.3f);  // the second pass
}

TEST(Synth, DelayedLayerStartsLateAndLoudLayersClipInsteadOfOverflowing) {
    SoundDef sound = OneVoice(Tone(SoundDef::Wave::Square, 300, 300, 0.2f));
    SoundDef::Voice late = Tone(SoundDef::Wave::Square, 300, 300, 0.2f);
    late.Delay = 0.2f;
    for (int i = 0; i < 3; ++i) sound.Voices.push_back(late);
    std::vector<float> out = Synth::Render(sound, Rate);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(Rate * 0.4 + 0.5));
    EXPECT_LE(Peak(out, 0, out.size()), 1.0f);
    // Three equal layers overlap in the second half. The margins keep the span, samples 1800 to
    // 2800 of 3200, away from their attack and release, and a peak of exactly 1 shows the sum was
    // clipped.
    EXPECT_EQ(Peak(out, out.size() / 2 + 200, out.size() - 400), 1.0f);
}

TEST(Synth, TremoloSwellsAndDipsAtItsRateFromFullVolume) {
    SoundDef::Voice voice = Tone(SoundDef::Wave::Square, 400, 400, 1.0f);
    voice.Attack = voice.Decay = voice.Release = 0.001f;
    voice.Sustain = 1;
    voice.TremoloRate = 4;
    voice.TremoloDepth = 0.8f;
    std::vector<float> out = Synth::Render(OneVoice(voice), Rate);
    // four swells a second: loud at 0, 0.25, 0.5 s..., down to a fifth halfway between
    std::size_t window = Rate / 100;
    for (int swell = 0; swell < 3; ++swell) {
        SCOPED_TRACE(swell);
        // The first window starts 80 samples in to skip the attack, and the dip takes that shift
        // back: swell 0 dips at sample 1000, swell 1 at 3000.
        std::size_t top = static_cast<std::size_t>(swell) * Rate / 4 + (swell == 0 ? window : 0);
        std::size_t dip = top + Rate / 8 - (swell == 0 ? window : 0);
        EXPECT_GT(Peak(out, top, top + window), 0.95f);
        EXPECT_NEAR(Peak(out, dip - window / 2, dip + window / 2), 0.2f, 0.03f);
    }
    voice.TremoloDepth = 0;
    std::vector<float> steady = Synth::Render(OneVoice(voice), Rate);
    EXPECT_GT(Peak(steady, Rate / 8 - window / 2, Rate / 8 + window / 2), 0.99f);
}

TEST(Synth, NoiseIsTheSameOnEveryRender) {
    SoundDef sound = OneVoice(Tone(SoundDef::Wave::Noise, 3000, 300, 0.2f));
    // Exact equality needs the noise to restart from the same state on each render.
    EXPECT_EQ(Synth::Render(sound, Rate), Synth::Render(sound, Rate));
}

}  // namespace
}  // namespace engine
