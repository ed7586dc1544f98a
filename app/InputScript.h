#pragma once
// A scripted player: the touches, keys, mouse presses and button clicks of a run, one event per
// line, each at the frame it happens. Lines read "F verb ..." ('#' starts a comment):
//   F touch ID began|moved|stationary|ended|cancelled X Y    one raw finger report
//   F tap X Y                 a quick touch: down at F, up at F+2
//   F hold X Y [FRAMES]       down at F, still, up at F+FRAMES (30 unless given)
//   F swipe X0 Y0 X1 Y1       a fast flick: down at F, moving over 4 frames, up at F+5
//   F tap-world WX WY         a tap at a world point, placed by the main camera at frame F
//   F hold-world WX WY [FRAMES]
//   F key NAME down|up        NAME as the keys are named: left, right, up, down, escape, ...
//   F mouse down|up|move X Y  the primary button and the pointer
//   F click NAME              a tap at the centre of the active button whose entity is named
//                             NAME or, for a popup's pooled buttons, whose label reads NAME
//                             ("Ready", "Resume", "Cancel"): down at F, up at F+2
// Positions are pixels with the origin at the bottom left. Frames never go backwards. A UTF-8
// byte-order mark at the very start is skipped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace velmora {

class InputScript {
public:
    enum class Verb { Touch, Tap, Hold, Swipe, TapWorld, HoldWorld, Key, Mouse, Click };

    /// One line of the script.
    struct Command {
        long long Frame = 0;
        Verb Kind = Verb::Touch;
        int Line = 0;
        /// touch: the finger; gestures get their own when played.
        int FingerId = 0;
        engine::TouchPhase Phase = engine::TouchPhase::Began;
        /// The point (pixels, or world units for the world verbs); a swipe's start.
        engine::Vec2 Point;
        /// A swipe's end.
        engine::Vec2 To;
        /// How long a hold lasts.
        int Frames = 0;
        engine::KeyCode Key = engine::KeyCode::None;
        /// key: down or up; mouse: MouseDown, MouseUp or MouseMove.
        bool Down = false;
        engine::InputEvent::Kind MouseKind = engine::InputEvent::Kind::MouseMove;
        /// click: the button's entity name.
        std::string Name;
    };

    // timings, in frames at 60 per second; the game's hold threshold is 0.15 s (9 frames)
    static constexpr int TapFrames = 2;
    static constexpr int DefaultHoldFrames = 30;
    static constexpr int SwipeMoveFrames = 4;
    static constexpr int SwipeFrames = 5;
    /// No frame in a script goes beyond this.
    static constexpr long long MaxFrame = 1'000'000'000;
    /// An hour at 60 frames a second: a finger held longer is a mistake in the script.
    static constexpr long long MaxHoldFrames = 60 * 60 * 60;
    /// Scripts are a few kilobytes; anything beyond this (an endless device, a wrong file) is
    /// refused rather than read into memory.
    static constexpr std::size_t MaxBytes = std::size_t{4} << 20;

    /// Reads a script file. Returns an empty text when it is sound, otherwise
    /// "FILE:LINE: what is wrong" (or "FILE: ..." when the file cannot be read or is longer
    /// than MaxBytes); the script is then empty. Bytes of the file are shown escaped.
    std::string Load(const std::string& path);
    /// Reads a script's text; fileName is only used in the messages.
    std::string Parse(std::string_view text, const std::string& fileName);

    const std::vector<Command>& Commands() const { return commands; }

private:
    std::vector<Command> commands;
};

}  // namespace velmora
