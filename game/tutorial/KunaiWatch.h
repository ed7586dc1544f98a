#pragma once
// KunaiWatch: follows the kunai a throw lesson let through, to tell when it can no longer kill:
// the throw never came (no kunai in hand), or the kunai bounced off a shield or the ground, flew
// out of view or went back to the pool. A lesson that saw no kill by then asks for the tap again
// instead of waiting for ever.
#include "engine/core/Object.h"

class Projectiles;

class KunaiWatch {
public:
    /// Starts following the throw that the tap just let through will make.
    void Begin();
    void Stop() { watching = false; }
    bool Watching() const { return watching; }
    /// True once the followed throw can no longer kill anything (and the watch stops then).
    bool Missed();

private:
    bool Spent() const;

    bool watching = false;
    int releasedBefore = 0;
    engine::Handle<Projectiles> kunai;
    bool seen = false;  // the throw has let its kunai go
};
