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

/// A level 0..1 as SDL_mixer's channel volume; anything else (a NaN too) is silence or full.
int ChannelVolume(float level) {
    if (!(level > 0)) return 0;
    return static_cast<int>(std::lround(std::min(level, 1.0f) * MIX_MAX_VOLUME));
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
    // Float is asked for and kept (SDL converts for the hardware), so the limiter always sees
    // the sum before anything is clipped.
    const int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    if (Mix_OpenAudioDevice(WantedFrequency, AUDIO_F32SYS, 2, BufferFrames, nullptr, changes) !=
        0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(Channels);
    Mix_ReserveChannels(2);  // sounds never steal the music's channels
    limiter = Limiter(Ceiling, ReleaseSeconds, frequency);
    // A post effect runs on the finished mix in place; SDL_mixer allocates nothing for it.
    Mix_RegisterEffect(MIX_CHANNEL_POST, LimitOutput, nullptr, this);
    open = true;
    SetVolumes(musicVolume, soundVolume);
    return true;
}

void MixerBackend::Close() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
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
    bool layered = layer >= 0 && static_cast<std::size_t>(layer) < chunks.size();
    this->layerVolume = layered ? std::clamp(layerVolume, 0.0f, 1.0f) : 0.0f;
    ApplyMusicVolume();
    // Started back to back so the layer stays on the beat of the loop it belongs to.
    Mix_PlayChannel(MusicChannel, chunks[loop], -1);
    if (layered) Mix_PlayChannel(LayerChannel, chunks[static_cast<std::size_t>(layer)], -1);
}

void MixerBackend::SetLayerVolume(float volume) {
    layerVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void MixerBackend::SetVolumes(float music, float sounds) {
    musicVolume = std::clamp(music, 0.0f, 1.0f);  // clamp lets a NaN through; ChannelVolume mutes it
    soundVolume = std::clamp(sounds, 0.0f, 1.0f);
    ApplyMusicVolume();
    if (!open) return;
    int level = ChannelVolume(soundVolume * SoundBusGain);
    for (int channel = LayerChannel + 1; channel < Channels; ++channel) Mix_Volume(channel, level);
}

void MixerBackend::ApplyMusicVolume() {
    if (!open) return;
    Mix_Volume(MusicChannel, ChannelVolume(musicVolume * MusicBusGain));
    Mix_Volume(LayerChannel, ChannelVolume(layerVolume * musicVolume * MusicBusGain));
}

void MixerBackend::LimitOutput(int, void* stream, int bytes, void* self) {
    auto* backend = static_cast<MixerBackend*>(self);
    if (backend->format != AUDIO_F32SYS || backend->channels <= 0) return;
    int frames = bytes / static_cast<int>(sizeof(float)) / backend->channels;
    backend->limiter.Process(static_cast<float*>(stream), frames, backend->channels);
}

void MixerBackend::StopMusic() {
    if (!open) return;
    Mix_HaltChannel(MusicChannel);
    Mix_HaltChannel(LayerChannel);
}

}  // namespace engine
