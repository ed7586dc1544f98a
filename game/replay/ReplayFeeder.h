#pragma once
// ReplayFeeder: plays a kept run back into a fresh scene, frame by frame: before each frame it
// queues that frame's events and says what real-time step and screen the frame had. While it
// feeds, it is also the input tap, so the viewer's own touches and keys never reach the run;
// Escape from the viewer is noted as a wish to stop watching.
#include <vector>

#include "engine/input/InputTap.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayBytes.h"
#include "game/replay/ReplayFrame.h"

class ReplayFeeder : public engine::InputTap {
public:
    explicit ReplayFeeder(Replay replay);
    // The reader points into the replay it holds.
    ReplayFeeder(const ReplayFeeder&) = delete;
    ReplayFeeder& operator=(const ReplayFeeder&) = delete;

    bool OnPush(const engine::InputEvent& event) override;

    /// Queues the next frame's events; false once every kept frame has been fed.
    bool Next(ReplayFrame& frame);
    /// Frames fed so far.
    long Fed() const { return fed; }
    const Replay& Run() const { return replay; }
    /// The viewer pressed Escape (or Back) while watching.
    bool ViewerLeft() const { return viewerLeft; }

private:
    Replay replay;
    ReplayBytes::Reader in;
    std::vector<engine::InputEvent> events;
    long fed = 0;
    bool feeding = false;
    bool viewerLeft = false;
};
