#pragma once
// What the player's fingers, mouse and keys did, as game code reads it during a frame.
//
// Devices and the input script queue raw events with Push() at any time; BeginFrame(), the
// first step of every frame, turns everything queued since the previous frame into this
// frame's touch list, key edges and mouse state. Nothing changes until the next BeginFrame,
// so every component sees the same input during a frame.
//
// No press is ever lost: a finger that goes down and up between two frames is Began in one
// frame and Ended in the next, and a key or button pressed and released between two frames
// reports its down edge in one frame and its up edge in the next. Events that would need a
// second change in the same frame wait for the next one, in their order.
#include <span>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputTap.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    // limits
    /// Fingers tracked at once (ten fingers, the mouse and some to spare); more are ignored.
    static constexpr int MaxTouches = 20;
    /// The finger id the mouse uses while its primary button is down.
    static constexpr int MouseFingerId = -1;
    /// Raw events room reserved once; pointer moves beyond it are coalesced or dropped.
    static constexpr int QueueCapacity = 4096;

    // feeding
    /// Queues a raw event for the next BeginFrame. Never allocates in steady state.
    static void Push(const InputEvent& event);
    /// Builds this frame's touches, key edges and mouse state from the queued events.
    static void BeginFrame();
    /// Forgets every finger, key, button and queued event (a new scene, a test), and the tap.
    static void Reset();
    /// Every later Push is shown to `tap` first (null: none). The tap is not owned.
    static void SetTap(InputTap* tap);

    // touches
    static int TouchCount();
    /// The i-th finger of this frame, in the order the fingers went down.
    static Touch GetTouch(int index);
    static std::span<const Touch> Touches();
    /// Whether the platform also reports fingers as mouse presses. The touch gestures switch it
    /// off so that a tap is not seen a second time by the mouse-driven recogniser.
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // the window
    /// The window or the app lost the player this frame (focus gone, sent to the background):
    /// everything held was let go, and a game in play pauses itself.
    static bool FocusLost();

    // keys
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // mouse
    /// 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels, origin at the bottom left.
    static Vec2 MousePosition();
};

}  // namespace engine
