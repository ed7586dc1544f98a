#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundBank.h"

namespace engine {
namespace {

constexpr int WantedFrequency = 44100;
constexpr int BufferFrames = 1024;

/// Mono float samples → the device's own format and channel count, at the same rate.
std::vector<std::uint8_t> ToDeviceFormat(const std::vector<float>& samples, int frequency,
                                         std::uint16_t format, int channels) {
    std::vector<std::uint8_t> out;
    if (samples.empty()) return out;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, frequency, format,
                                                 static_cast<Uint8>(channels), frequency);
    if (stream == nullptr) return out;
    int bytes = static_cast<int>(samples.size() * sizeof(float));
    if (SDL_AudioStreamPut(stream, samples.data(), bytes) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace

MixerBackend::~MixerBackend() {
    Close();
}

bool MixerBackend::Open(std::string& error) {
    if (open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(WantedFrequency, AUDIO_S16SYS, 2, BufferFrames) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(Channels);
    Mix_ReserveChannels(2);  // sounds never steal the music's channels
    open = true;
    return true;
}

void MixerBackend::Close() {
    if (!open) return;
    Mix_HaltChannel(-1);
    ReleaseChunks();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    frequency = 0;
}

void MixerBackend::ReleaseChunks() {
    for (Mix_Chunk* chunk : chunks) delete chunk;
    chunks.clear();
    buffers.clear();
}

void MixerBackend::Prepare(const SoundBank& bank) {
    if (!open) return;
    Mix_HaltChannel(-1);  // no channel may still read a buffer about to be freed
    ReleaseChunks();
    for (const SoundBank::Clip& clip : bank.Clips()) {
        buffers.push_back(ToDeviceFormat(clip.Samples, frequency, format, channels));
        std::vector<std::uint8_t>& pcm = buffers.back();
        // The chunk borrows the buffer (allocated = 0), so freeing stays with us.
        chunks.push_back(
            new Mix_Chunk{0, pcm.data(), static_cast<Uint32>(pcm.size()), MIX_MAX_VOLUME});
    }
}

void MixerBackend::PlayOneShot(std::size_t clip, const Entity*) {
    if (!open || clip >= chunks.size() || chunks[clip]->alen == 0) return;
    Mix_PlayChannel(-1, chunks[clip], 0);  // -1 when all voices are busy: the sound is dropped
}

void MixerBackend::StopSounds() {
    if (!open) return;
    for (int channel = LayerChannel + 1; channel < Channels; ++channel) Mix_HaltChannel(channel);
}

void MixerBackend::PlayMusic(std::size_t loop, int layer, float layerVolume) {
    if (!open || loop >= chunks.size()) return;
    StopMusic();
    Mix_Volume(MusicChannel, MIX_MAX_VOLUME);
    bool layered = layer >= 0 && static_cast<std::size_t>(layer) < chunks.size();
    if (layered) SetLayerVolume(layerVolume);
    // Started back to back so the layer stays on the beat of the loop it belongs to.
    Mix_PlayChannel(MusicChannel, chunks[loop], -1);
    if (layered) Mix_PlayChannel(LayerChannel, chunks[static_cast<std::size_t>(layer)], -1);
}

void MixerBackend::SetLayerVolume(float volume) {
    if (!open) return;
    float level = std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME);
    Mix_Volume(LayerChannel, static_cast<int>(std::lround(level)));
}

void MixerBackend::StopMusic() {
    if (!open) return;
    Mix_HaltChannel(MusicChannel);
    Mix_HaltChannel(LayerChannel);
}

}  // namespace engine
