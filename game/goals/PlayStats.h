#pragma once
// PlayStats: the hits enemies accepted and the enemies killed in the run under way or, once it
// ended, in the last run, whatever the goal counts. A record for the state dump and the checks
// that read it.
#include "engine/core/Event.h"

namespace goals {

class PlayStats {
public:
    int Hits = 0;
    int Kills = 0;

    /// Starts counting every accepted hit and every kill made while a run is under way.
    void Listen();
    /// Stops counting; the numbers stay.
    void StopListening();
    /// Back to nothing counted (a new play begins).
    void Reset();

private:
    engine::Subscription damaged;
    engine::Subscription killed;
};

}  // namespace goals
