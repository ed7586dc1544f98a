#pragma once
// EventPump: the window's events each frame: input goes to the input queue, a close request
// quits, a resize updates the screen size the game reads, a window minimised or hidden counts
// as the focus lost (the play pauses; the renderer draws nothing until it is shown again).
#include "engine/input/SdlInputTranslator.h"

union SDL_Event;

namespace engine {

class EventPump {
public:
    /// Drains SDL's event queue. Call before the frame's input phase.
    void Poll();

private:
    static bool Hides(const SDL_Event& event);
    void SyncWindowSize();
    SdlInputTranslator translator;
    int knownWidth = 0;
    int knownHeight = 0;
};

}  // namespace engine
