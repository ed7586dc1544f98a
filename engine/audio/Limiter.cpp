#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling(std::clamp(ceiling, 0.01f, 1.0f)) {
    float frames = std::max(1.0f, releaseSeconds * static_cast<float>(std::max(sampleRate, 1)));
    // one time constant is a third of the release, so the gain is ~95% back by its end
    recovery = 1.0f - std::exp(-3.0f / frames);
}

void Limiter::Process(float* samples, int frames, int channels) {
    for (int frame = 0; frame < frames; ++frame) {
        float* at = samples + static_cast<long>(frame) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(at[c]));
        float needed = peak > ceiling ? ceiling / peak : 1.0f;
        gain = needed < gain ? needed : gain + (needed - gain) * recovery;
        gain = std::min(gain, needed);  // the climb back never lets a loud frame through
        for (int c = 0; c < channels; ++c) at[c] *= gain;
    }
}

}  // namespace engine
