/*
 * Turns the commands of an input script into single steps, each due in one frame, and pushes them
 * into the engine's input queue as play reaches those frames. The constructor does the whole
 * expansion through Add and AddGesture, then sorts the schedule; PlayFrame walks it once, by the
 * index next. Clicks and world gestures carry an index instead of a final position, because their
 * screen point is found when the finger goes down and kept for the release. The callbacks Click
 * and WorldToScreen must therefore be set before such a step is due, or it is logged and skipped.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace velmora {
namespace {

using engine::InputEvent;
using engine::TouchPhase;
using engine::Vec2;
using Verb = InputScript::Verb;

}  // namespace

ScriptPlayer::ScriptPlayer(const InputScript& script) {
    const auto& commands = script.Commands();
    // Gestures never share a finger with the script's own touch lines.
    int gestures = 0;
    // Raises the count past the highest finger in the gesture range: a touch line with finger 103
    // gives gestures = 4, so the first gesture gets finger 104. Fingers below 100 leave it at 0.
    for (const InputScript::Command& c : commands)
        if (c.Kind == Verb::Touch && c.FingerId >= FirstGestureFinger + gestures)
            gestures = c.FingerId - FirstGestureFinger + 1;
    for (std::size_t i = 0; i < commands.size(); ++i)
        Add(commands[i], static_cast<int>(i), gestures);
    // Gestures reach into later frames; equal frames keep the script's order.
    std::stable_sort(schedule.begin(), schedule.end(),
                     [](const Step& a, const Step& b) { return a.Frame < b.Frame; });
}

void ScriptPlayer::Add(const InputScript::Command& c, int commandIndex, int& gestures) {
    Step step;
    step.Frame = c.Frame;
    switch (c.Kind) {
        case Verb::Touch:
            step.Event = InputEvent::TouchAt(c.FingerId, c.Phase, c.Point);
            schedule.push_back(step);
            return;
        case Verb::Key:
            step.Event = InputEvent::KeyEvent(c.Key, c.Down);
            schedule.push_back(step);
            return;
        case Verb::Mouse:
            step.Event = InputEvent::Mouse(c.MouseKind, c.Point);
            schedule.push_back(step);
            return;
        case Verb::Click:
            // A tap of its own finger, placed on the button when it goes down.
            step.Type = Step::Kind::Click;
            // Taken before the push, so it is the slot this click fills in all four click vectors,
            // which must grow together. The release step below is the same step changed, and so
            // shares the slot.
            step.Index = static_cast<int>(clickNames.size());
            clickNames.push_back(c.Name);
            clickLines.push_back(c.Line);
            clickFingers.push_back(FirstGestureFinger + gestures++);
            clickPoints.emplace_back();
            schedule.push_back(step);
            step.Type = Step::Kind::ClickRelease;
            step.Frame = c.Frame + InputScript::TapFrames;
            schedule.push_back(step);
            return;
        case Verb::TapWorld:
        case Verb::HoldWorld:
            worldGestures.push_back({c.Point, std::nullopt, c.Line});
            AddGesture(c, Step::Kind::WorldTouch, FirstGestureFinger + gestures++,
                       static_cast<int>(worldGestures.size()) - 1);
            return;
        case Verb::Tap:
        case Verb::Hold:
        case Verb::Swipe:
            // Raw steps already hold their screen position, so Play does not read the index 0.
            AddGesture(c, Step::Kind::Raw, FirstGestureFinger + gestures++, 0);
            return;
    }
}

void ScriptPlayer::AddGesture(const InputScript::Command& c, Step::Kind kind, int finger,
                              int index) {
    auto at = [&](long long frame, TouchPhase phase, Vec2 p) {
        Step step;
        step.Frame = frame;
        step.Type = kind;
        step.Event = InputEvent::TouchAt(finger, phase, p);
        step.Index = index;
        schedule.push_back(step);
    };
    const long long f = c.Frame;
    if (c.Kind == Verb::Swipe) {
        // A fast flick: it covers its whole way well before the hold threshold.
        at(f, TouchPhase::Began, c.Point);
        // The cast keeps the division from truncating to 0 for every k but the last. At the last k
        // the fraction is 1, so the finger is at c.To before it lifts.
        for (int k = 1; k <= InputScript::SwipeMoveFrames; ++k)
            at(f + k, TouchPhase::Moved,
               Vec2::Lerp(c.Point, c.To, static_cast<float>(k) / InputScript::SwipeMoveFrames));
        at(f + InputScript::SwipeFrames, TouchPhase::Ended, c.To);
        return;
    }
    bool tap = c.Kind == Verb::Tap || c.Kind == Verb::TapWorld;
    // The finger stays still in between: the input reports it stationary every frame.
    at(f, TouchPhase::Began, c.Point);
    at(f + (tap ? InputScript::TapFrames : c.Frames), TouchPhase::Ended, c.Point);
}

// Steps from skipped frames are caught up here in schedule order, so a release still follows its
// press.
void ScriptPlayer::PlayFrame(long long frame) {
    while (next < schedule.size() && schedule[next].Frame <= frame) Play(schedule[next++]);
}

void ScriptPlayer::Play(const Step& step) {
    switch (step.Type) {
        case Step::Kind::Raw:
            engine::Input::Push(step.Event);
            return;
        case Step::Kind::WorldTouch:
            PlayWorldTouch(step);
            return;
        case Step::Kind::Click:
        case Step::Kind::ClickRelease:
            PlayClick(step);
            return;
    }
}

void ScriptPlayer::PlayClick(const Step& step) {
    const int i = step.Index;
    std::optional<Vec2>& at = clickPoints[i];
    // An empty point means the press found no button and sent nothing, so no release may follow.
    // Otherwise the finger lifts where it went down, even if the button has moved since.
    if (step.Type == Step::Kind::ClickRelease) {
        if (at) engine::Input::Push(InputEvent::TouchAt(clickFingers[i], TouchPhase::Ended, *at));
        return;
    }
    const std::string& name = clickNames[i];
    if (!Click)
        engine::Log::Error("Input script line ", clickLines[i], ": no UI to click ", name, " on");
    else if (!(at = Click(name)))
        engine::Log::Error("Input script line ", clickLines[i], ": no active button named ", name);
    if (at) engine::Input::Push(InputEvent::TouchAt(clickFingers[i], TouchPhase::Began, *at));
}

void ScriptPlayer::PlayWorldTouch(const Step& step) {
    WorldGesture& g = worldGestures[step.Index];
    // Placed once, on the press; a later camera move does not shift the finger. If placing fails,
    // Screen stays empty and the release is dropped as well.
    if (step.Event.Phase == TouchPhase::Began) g.Screen = Place(g);
    if (!g.Screen) return;
    InputEvent e = step.Event;
    e.Position = *g.Screen;
    engine::Input::Push(e);
}

std::optional<Vec2> ScriptPlayer::Place(const WorldGesture& g) const {
    if (!WorldToScreen) {
        engine::Log::Error("Input script line ", g.Line,
                           ": no camera to place a world point; gesture skipped");
        return std::nullopt;
    }
    Vec2 p = WorldToScreen(g.World);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        engine::Log::Error("Input script line ", g.Line,
                           ": the camera cannot place this world point; gesture skipped");
        return std::nullopt;
    }
    return p;
}

}  // namespace velmora
