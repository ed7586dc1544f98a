#pragma once
// ReplayRecorder: keeps the run as it happens so that any endless score can be proved later.
// It hears each raw input event as it is queued (an input tap), and at the start of each frame
// writes down that frame: its real-time step, the screen size when it changed, and the events
// queued for it. Room is reserved ahead, so a frame of play only ever appends to a buffer that
// grows now and then, never allocating every frame.
#include <string>
#include <vector>

#include "engine/input/InputTap.h"
#include "game/replay/Replay.h"

class ReplayRecorder : public engine::InputTap {
public:
    /// Bytes reserved at launch: about an hour of headless frames, or many minutes of touches.
    static constexpr std::size_t ReservedBytes = 1u << 20;
    static constexpr std::size_t ReservedEvents = 512;

    /// Starts a run's record from what the run began with (seed, saves, settings).
    explicit ReplayRecorder(Replay beginning);

    bool OnPush(const engine::InputEvent& event) override;

    /// The skills the run counts as bought after all, decided once its saves were read.
    void CountSkills(Replay::SkillOverride skills, std::vector<std::string> keys);

    /// The frame about to run: `seconds` of real time on a `width` × `height` screen;
    /// `endlessStarted` when the endless mode was started from outside the scene just before.
    void BeginFrame(double seconds, int width, int height, bool endlessStarted);

    /// An endless play was prepared in the frame last begun.
    void PlayBegan() { playFrame = run.FrameCount; }

    /// The run so far, proving `score` reported during the last frame begun, and every score
    /// proved before it.
    Replay Proof(std::int64_t score);
    long Frames() const { return run.FrameCount; }
    std::size_t Bytes() const { return run.Frames.size(); }

private:
    Replay run;
    std::vector<engine::InputEvent> pending;
    std::vector<Replay::Reported> told;  // the scores proofs were asked for so far
    long playFrame = 0;                  // the frame the latest endless play was prepared in
    int lastWidth = 0;
    int lastHeight = 0;
};
