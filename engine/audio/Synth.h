#pragma once
// The little synthesiser behind the sound bank: turns a definition into mono samples once, at
// load time, so playing a sound during the game is only a copy into the mixer.
#include <cstdint>
#include <vector>

#include "engine/audio/SoundDef.h"

namespace engine {

class Synth {
public:
    /// Mono samples in [-1, 1] at sampleRate, the sound's volume already applied.
    static std::vector<float> Render(const SoundDef& sound, int sampleRate);

private:
    static void RenderVoice(const SoundDef::Voice& voice, std::uint32_t seed, int sampleRate,
                            std::vector<float>& out);
};

}  // namespace engine
