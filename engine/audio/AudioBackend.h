#pragma once
// What the audio bus plays through: a sound device, or a recorder that never opens one.
// The bus decides what to play; a backend only plays the bank's clips by index.
#include <cstddef>

namespace engine {

class Entity;
class SoundBank;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// The rate the bank's clips must be synthesised at; 0: the backend needs no samples.
    virtual int SampleRate() const = 0;
    /// Takes the bank's clips, already rendered at SampleRate(). Stops everything playing; the
    /// bank outlives the backend's use of it until the next Prepare.
    virtual void Prepare(const SoundBank& bank) = 0;

    // sounds
    /// Plays a clip once on a free voice; when every voice is busy the sound is dropped.
    virtual void PlayOneShot(std::size_t clip, const Entity* on) = 0;
    virtual void StopSounds() = 0;

    // music
    /// Loops `loop` from its start, replacing the music playing. A `layer` >= 0 loops in step
    /// with it at layerVolume (0..1).
    virtual void PlayMusic(std::size_t loop, int layer, float layerVolume) = 0;
    virtual void SetLayerVolume(float volume) = 0;
    virtual void StopMusic() = 0;

    // levels
    /// The player's music and sound volumes, 0..1 each; they scale everything playing now and
    /// later, the music's layer included.
    virtual void SetVolumes(float music, float sounds) = 0;
};

}  // namespace engine
