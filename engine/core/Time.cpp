/*
 * Steps a real and a scaled clock from one clamped delta.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    // A 2 s stall counts as 1/3 s, in real time too.
    if (realSeconds > MaxRealDelta) realSeconds = MaxRealDelta;
    realDelta = realSeconds;
    scaledDelta = realSeconds * timeScale;
    realTime += realDelta;
    scaledTime += scaledDelta;
    ++frame;
}

void Time::Reset() {
    scaledTime = realTime = scaledDelta = realDelta = 0;
    timeScale = 1;
    targetFrameRate = 60;
    frame = 0;
}

}  // namespace engine
