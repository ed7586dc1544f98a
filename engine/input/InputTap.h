#pragma once
// InputTap: sees every raw event as it is queued, before the frame that will use it. A run that
// is being kept for replay writes them down here; a replay being watched lets only its own
// events through, so the viewer's fingers never reach the run they are watching.
#include "engine/input/InputEvent.h"

namespace engine {

class InputTap {
public:
    virtual ~InputTap() = default;
    /// Called for each event pushed; false drops the event before it is queued.
    virtual bool OnPush(const InputEvent& event) = 0;
};

}  // namespace engine
