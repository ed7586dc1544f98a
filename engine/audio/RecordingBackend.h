#pragma once
// A backend that opens no device and remembers what it was asked to play: the --mute and
// headless runs use it, and tests read it. It keeps only the most recent plays, so a long run
// neither grows nor allocates.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingBackend : public AudioBackend {
public:
    struct Play {
        std::size_t Clip = 0;
        const Entity* On = nullptr;
    };

    /// sampleRate 0 skips synthesis entirely (nothing will ever hear it).
    explicit RecordingBackend(int sampleRate = 0, std::size_t keep = 256);

    int SampleRate() const override { return sampleRate; }
    void Prepare(const SoundBank& bank) override;
    void PlayOneShot(std::size_t clip, const Entity* on) override;
    void StopSounds() override {}
    void PlayMusic(std::size_t loop, int layer, float layerVolume) override;
    void SetLayerVolume(float volume) override { this->layerVolume = volume; }
    void StopMusic() override;
    void SetVolumes(float music, float sounds) override {
        musicVolume = music;
        soundVolume = sounds;
    }

    // what it heard
    /// Every one-shot since the last Prepare, including those no longer kept.
    std::size_t PlayCount() const { return playCount; }
    /// The kept plays, oldest first.
    std::vector<Play> RecentPlays() const;
    /// The looping music clip, or -1 when silent.
    int MusicLoop() const { return musicLoop; }
    int MusicLayer() const { return musicLayer; }
    float LayerVolume() const { return layerVolume; }
    /// How many times music was (re)started from the top.
    int MusicStarts() const { return musicStarts; }
    float MusicVolume() const { return musicVolume; }
    float SoundVolume() const { return soundVolume; }

private:
    int sampleRate;
    std::vector<Play> plays;  // a ring of the most recent plays
    std::size_t playCount = 0;
    int musicLoop = -1;
    int musicLayer = -1;
    float layerVolume = 0;
    int musicStarts = 0;
    float musicVolume = 1;
    float soundVolume = 1;
};

}  // namespace engine
