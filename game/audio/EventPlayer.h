#pragma once
// EventPlayer: a plain component that plays one sound of the bank on its own entity, for the
// scene's decorations and their animations (no game code plays it). An animation frame of its
// entity that asks for a sound plays that sound here, or the player's own when it names none.
#include <string>

#include "engine/core/Component.h"

class EventPlayer : public engine::Component {
public:
    /// The sound this player plays: a clip name of the bank; empty plays nothing.
    std::string Audio;

    void Play() const;
    void FrameAudio(const std::string& audio) override;
};
