/*
 * Turns play and music requests into counters, indexes and a ring of plays that overwrites the
 * oldest once it is full.
 */
#include "engine/audio/RecordingBackend.h"

namespace engine {

// At least one slot is kept, since PlayOneShot takes playCount modulo the ring's size.
RecordingBackend::RecordingBackend(int sampleRate, std::size_t keep)
    : sampleRate(sampleRate), plays(keep == 0 ? 1 : keep) {}

void RecordingBackend::Prepare(const SoundBank&) {
    playCount = 0;
    StopMusic();
    musicStarts = 0;
}

void RecordingBackend::PlayOneShot(std::size_t clip, const Entity* on) {
    plays[playCount % plays.size()] = {clip, on};
    ++playCount;
}

void RecordingBackend::PlayMusic(std::size_t loop, int layer, float volume) {
    musicLoop = static_cast<int>(loop);
    musicLayer = layer;
    layerVolume = layer >= 0 ? volume : 0;
    ++musicStarts;
}

void RecordingBackend::StopMusic() {
    musicLoop = -1;
    musicLayer = -1;
    layerVolume = 0;
}

std::vector<RecordingBackend::Play> RecordingBackend::RecentPlays() const {
    std::vector<Play> recent;
    // With 4 slots and 6 plays, kept is 4 and i runs from 2 to 5, reading slots 2, 3, 0, 1.
    std::size_t kept = playCount < plays.size() ? playCount : plays.size();
    for (std::size_t i = playCount - kept; i < playCount; ++i)
        recent.push_back(plays[i % plays.size()]);
    return recent;
}

}  // namespace engine
