#pragma once
// SoundPlayer<T>: a single-instance component that plays one of its clips, picked at random, on
// its own entity. Each concrete player is its own type's single instance (T::Inst).
//
// The audio sources are the names of clips in the sound bank (assets/audio/*.json), filled in
// by the scene before the component's first frame.
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "game/core/MonoSingleton.h"
#include "game/util/RandomUtil.h"

template <class T>
class SoundPlayer : public MonoSingleton<T> {
public:
    /// The clips this player chooses from.
    std::vector<std::string> AudioSources;
    /// The volume the sound designer set the clips to; not read while playing.
    float MasterVolume = 1;

    /// Plays one of the clips from its start; a player without clips plays nothing.
    void Play() {
        if (AudioSources.empty()) return;
        engine::AudioBus::PlayClip(Zindles::RandomUtil::GetRandom(AudioSources), this->EntityPtr());
    }
};
