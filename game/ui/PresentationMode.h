#pragma once
// PresentationMode: the attract sequence, in which the hero glides high over an empty course.
// While it is on, new platforms get no enemies. Nothing turns it off again: it lasts until the
// game is restarted (a new scene starts with it off).
#include <vector>

#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"

class PresentationMode : public MonoSingleton<PresentationMode> {
public:
    static bool Enabled;

    // settings
    /// Switched off for the show (the heads-up display, the switch that started it).
    std::vector<engine::Handle<engine::Entity>> DisabledObjects;

    /// Height the hero is lifted by, and its glide to the right.
    static constexpr float Lift = 100;
    static constexpr float GlideSpeed = 10;

    /// Starts the show: a run without enemies, the hero gliding high above it.
    void Begin();
};
