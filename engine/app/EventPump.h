#pragma once
// EventPump: the window's events each frame: input goes to the input queue, a close request
// quits, a resize updates the screen size the game reads.
#include "engine/input/SdlInputTranslator.h"

namespace engine {

class EventPump {
public:
    /// Drains SDL's event queue. Call before the frame's input phase.
    void Poll();

private:
    void SyncWindowSize();
    SdlInputTranslator translator;
    int knownWidth = 0;
    int knownHeight = 0;
};

}  // namespace engine
