#pragma once
// The last stage of the mix: however many sounds pile up on the music, the output never goes
// past its ceiling. Peaks are caught at once (no sample slips through) and the gain climbs back
// over the release time, so one loud moment dips the mix briefly instead of crackling.
// Runs on the audio thread over interleaved float frames; keeps a few floats of state and
// allocates nothing.

namespace engine {

class Limiter {
public:
    /// ceiling: the highest output level (0..1); releaseSeconds: how long the gain takes to
    /// recover most of the way after a peak.
    Limiter(float ceiling, float releaseSeconds, int sampleRate);

    /// Limits `frames` interleaved frames of `channels` samples in place; all channels of a
    /// frame share one gain so the stereo picture does not shift.
    void Process(float* samples, int frames, int channels);

    float Ceiling() const { return ceiling; }
    /// The gain applied to the last frame: 1 when the mix was below the ceiling.
    float Gain() const { return gain; }

private:
    float ceiling;
    float recovery;  // fraction of the way back to full gain per frame
    float gain = 1;
};

}  // namespace engine
