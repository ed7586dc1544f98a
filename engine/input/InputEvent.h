#pragma once
// One raw report from a device (or from the input script), queued until the next frame begins.
// Plain data, so queueing one never allocates.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        Touch,      // FingerId, Phase, Position
        MouseDown,  // Button, Position
        MouseUp,    // Button, Position
        MouseMove,  // Position
        KeyDown,    // Key
        KeyUp,      // Key
        CancelAll,  // the window lost the player: every finger, button and key lets go
    };

    Kind Type = Kind::Touch;
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    /// Pixels, origin at the bottom left.
    Vec2 Position;
    /// 0 primary, 1 secondary, 2 middle.
    int Button = 0;
    KeyCode Key = KeyCode::None;
    /// A mouse report the platform made up from a finger: it moves the pointer and the
    /// buttons but is not a second touch.
    bool FromTouch = false;

    static InputEvent TouchAt(int fingerId, TouchPhase phase, Vec2 position) {
        InputEvent e;
        e.Type = Kind::Touch;
        e.FingerId = fingerId;
        e.Phase = phase;
        e.Position = position;
        return e;
    }
    static InputEvent Mouse(Kind type, Vec2 position, int button = 0) {
        InputEvent e;
        e.Type = type;
        e.Position = position;
        e.Button = button;
        return e;
    }
    static InputEvent MouseDown(Vec2 position, int button = 0) {
        return Mouse(Kind::MouseDown, position, button);
    }
    static InputEvent MouseUp(Vec2 position, int button = 0) {
        return Mouse(Kind::MouseUp, position, button);
    }
    static InputEvent MouseMove(Vec2 position) { return Mouse(Kind::MouseMove, position); }
    static InputEvent KeyEvent(KeyCode key, bool down) {
        InputEvent e;
        e.Type = down ? Kind::KeyDown : Kind::KeyUp;
        e.Key = key;
        return e;
    }
    static InputEvent CancelEverything() {
        InputEvent e;
        e.Type = Kind::CancelAll;
        return e;
    }
};

}  // namespace engine
