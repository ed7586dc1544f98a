#pragma once
// The real sound device, through SDL2_mixer. Clips are converted to the device's format once,
// when a bank is prepared; playing one is then a free channel picking up a ready chunk.
// SDL picks the driver (SDL_AUDIODRIVER): "dummy" when headless, "disk" to capture the output.
//
// The mix is done in float, where a pile of sounds can add up past full scale without harm,
// and the limiter brings the sum under its ceiling before SDL converts it for the hardware.
// The music and the sounds sit on two buses whose levels leave room for each other.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"

struct Mix_Chunk;

namespace engine {

class MixerBackend : public AudioBackend {
public:
    MixerBackend() = default;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;
    ~MixerBackend() override;

    /// Opens the audio device. On failure returns false with SDL's reason in error and stays
    /// closed; the caller can fall back to a RecordingBackend.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return open; }

    int SampleRate() const override { return frequency; }
    void Prepare(const SoundBank& bank) override;
    void PlayOneShot(std::size_t clip, const Entity* on) override;
    void StopSounds() override;
    void PlayMusic(std::size_t loop, int layer, float layerVolume) override;
    void SetLayerVolume(float volume) override;
    void StopMusic() override;
    void SetVolumes(float music, float sounds) override;

    /// Channels 0 and 1 carry the music and its layer; sounds share the rest.
    static constexpr int MusicChannel = 0;
    static constexpr int LayerChannel = 1;
    static constexpr int Channels = 24;
    /// Each bus's level at full volume: a loud moment of sounds over the music stays near the
    /// limiter's ceiling instead of far above it.
    static constexpr float MusicBusGain = 0.7f;
    static constexpr float SoundBusGain = 0.85f;
    /// -1 dBFS: the output's highest sample.
    static constexpr float Ceiling = 0.891f;
    static constexpr float ReleaseSeconds = 0.12f;

private:
    void ReleaseChunks();
    void ApplyMusicVolume();
    static void LimitOutput(int channel, void* stream, int bytes, void* self);

    bool open = false;
    int frequency = 0;
    std::uint16_t format = 0;
    int channels = 0;
    std::vector<std::vector<std::uint8_t>> buffers;  // device-format samples, one per clip
    std::vector<Mix_Chunk*> chunks;
    Limiter limiter{Ceiling, ReleaseSeconds, 44100};  // touched only by the audio thread once open
    float musicVolume = 1;  // the player's settings, 0..1
    float soundVolume = 1;
    float layerVolume = 0;
};

}  // namespace engine
