/*
 * Collects events in `pending` as they are pushed; BeginFrame then encodes them with the frame's
 * step and size onto the end of `run`, and Proof copies that record out. Events pushed after
 * BeginFrame belong to the next frame.
 */
#include "game/replay/ReplayRecorder.h"

#include <utility>

#include "game/replay/ReplayBytes.h"
#include "game/replay/ReplayFrame.h"

ReplayRecorder::ReplayRecorder(Replay beginning) : run(std::move(beginning)) {
    run.Frames.clear();
    run.FrameCount = 0;
    run.Frames.reserve(ReservedBytes);
    pending.reserve(ReservedEvents);
}

bool ReplayRecorder::OnPush(const engine::InputEvent& event) {
    pending.push_back(event);
    return true;
}

void ReplayRecorder::BeginFrame(double seconds, int width, int height, bool endlessStarted) {
    // Doubling ahead of need: the copy happens between frames of a long run, once in a while.
    if (run.Frames.capacity() - run.Frames.size() < 4096)
        run.Frames.reserve(run.Frames.capacity() * 2);
    ReplayFrame frame;
    frame.Seconds = seconds;
    // The last size starts as 0 by 0, so the first frame of a real screen carries its size.
    frame.SizeChanged = width != lastWidth || height != lastHeight;
    frame.Width = width;
    frame.Height = height;
    frame.EndlessStarted = endlessStarted;
    ReplayBytes::Writer out(run.Frames);
    ReplayFrame::Write(out, frame, pending);
    pending.clear();
    lastWidth = width;
    lastHeight = height;
    ++run.FrameCount;
}

Replay ReplayRecorder::Proof(std::int64_t score) {
    Replay proof = run;
    proof.Score = score;
    proof.ScoreFrame = run.FrameCount;
    proof.PlayFrame = playFrame;
    proof.Earlier = told;
    // Added after the copy above, so a proof never lists its own score among the earlier ones; the
    // next proof will.
    told.push_back({run.FrameCount, score, playFrame});
    return proof;
}

void ReplayRecorder::CountSkills(Replay::SkillOverride skills, std::vector<std::string> keys) {
    run.Skills = skills;
    run.SkillKeys = std::move(keys);
}
