/*
 * Decodes one kept frame per Next call and pushes its events into the engine's input, with a flag
 * telling OnPush which events come from the replay.
 */
#include "game/replay/ReplayFeeder.h"

#include "engine/input/Input.h"

ReplayFeeder::ReplayFeeder(Replay kept)
    : replay(std::move(kept)), in(replay.Frames.data(), replay.Frames.size()) {
    events.reserve(64);
}

bool ReplayFeeder::OnPush(const engine::InputEvent& event) {
    if (feeding) return true;
    if (event.Type == engine::InputEvent::Kind::KeyDown && event.Key == engine::KeyCode::Escape)
        viewerLeft = true;
    return false;
}

bool ReplayFeeder::Next(ReplayFrame& frame) {
    // Decode checked every frame, so a frame that does not read means the end.
    if (fed >= replay.FrameCount || !ReplayFrame::Read(in, frame, events)) return false;
    // Raised only around the pushes, so OnPush turns down whatever arrives at other times.
    feeding = true;
    for (const engine::InputEvent& e : events) engine::Input::Push(e);
    feeding = false;
    ++fed;
    return true;
}
