/*
 * Sends clip names to the audio bus with this entity; when both names are empty, nothing plays.
 */
#include "game/audio/EventPlayer.h"

#include "engine/audio/AudioBus.h"

void EventPlayer::Play() const {
    if (!Audio.empty()) engine::AudioBus::PlayClip(Audio, EntityPtr());
}

void EventPlayer::FrameAudio(const std::string& audio) {
    if (audio.empty())
        Play();
    else
        engine::AudioBus::PlayClip(audio, EntityPtr());
}
