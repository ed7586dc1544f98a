#pragma once
// One finger on the screen during one frame, as phones report it.
#include "engine/core/Math.h"

namespace engine {

/// Where a finger is in its life. A finger is Began for exactly one frame, then Moved or
/// Stationary each frame it stays down, then Ended (lifted) or Canceled (taken away by the
/// system) for exactly one frame, after which it is gone from the list.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stays the same for the whole life of the finger; may be reused once it has ended.
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    /// Pixels, origin at the bottom left of the window, y growing upward.
    Vec2 Position;
    /// Pixels moved since the previous frame; zero in the Began frame.
    Vec2 DeltaPosition;
    /// Taps in quick succession at this spot; this platform reports every touch as a single tap.
    int TapCount = 1;
};

}  // namespace engine
