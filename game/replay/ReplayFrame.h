#pragma once
// ReplayFrame: one frame of a kept run, as the replay stores it: the real-time step, the screen
// size when it changed, whether the endless mode was started from outside the scene before the
// frame (the competent player does), and the raw input events queued for it.
//
// A frame with nothing to say but the headless 1/60 s step takes one byte.
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"
#include "game/replay/ReplayBytes.h"

class ReplayFrame {
public:
    static constexpr double FixedStep = 1.0 / 60.0;
    /// Events of one frame that a replay accepts; a device never queues more before a frame.
    static constexpr std::uint64_t MaxEvents = 1u << 16;

    double Seconds = FixedStep;
    bool SizeChanged = false;
    int Width = 0;
    int Height = 0;
    bool EndlessStarted = false;

    /// Writes a frame whose events are `events`.
    static void Write(ReplayBytes::Writer& out, const ReplayFrame& frame,
                      const std::vector<engine::InputEvent>& events);
    /// Reads one frame into `frame` and its events into `events` (cleared first, capacity kept).
    /// False on anything a writer could not have written.
    static bool Read(ReplayBytes::Reader& in, ReplayFrame& frame,
                     std::vector<engine::InputEvent>& events);

private:
    static void WriteEvent(ReplayBytes::Writer& out, const engine::InputEvent& e);
    static bool ReadEvent(ReplayBytes::Reader& in, engine::InputEvent& e);
};
