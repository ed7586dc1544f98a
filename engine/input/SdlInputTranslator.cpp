/*
 * Turns SDL events into the engine's raw input events and queues them. Feed passes each event to
 * Translate, which picks a converter by event type; an empty result means there is nothing to
 * queue. Finger slots and the window size carry over between events: a finger's down event claims
 * the slot that its motion and up events look up, and a size change alters how later positions are
 * scaled. Positions come out in pixels with the origin at the bottom left.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

#include <cmath>

#include "engine/input/Input.h"

namespace engine {
namespace {

std::optional<KeyCode> KeyOf(SDL_Keycode sym) {
    // SDL's letter codes are consecutive ASCII values and the KeyCode letters are consecutive too,
    // so an offset converts them: SDLK_c is 2 past SDLK_a and gives KeyCode::C. Digits work the
    // same way.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sym - SDLK_0));
    switch (sym) {
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back button pauses, as Escape does
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return std::nullopt;
    }
}

/// SDL numbers buttons left 1, middle 2, right 3; the game numbers them primary 0,
/// secondary 1, middle 2.
std::optional<int> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

// Keeps a NaN or infinity from spreading through the position arithmetic.
float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

// Falls back to 1 for any size or scale that is not positive, and for an infinite scale; a NaN
// already fails the comparison with 0.
void SdlInputTranslator::SetWindowSize(int width, int height, float pixels) {
    windowWidth = width > 0 ? width : 1;
    windowHeight = height > 0 ? height : 1;
    pixelsPerPoint = pixels > 0 && std::isfinite(pixels) ? pixels : 1;
}

std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return FromFinger(event);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return FromMouse(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return FromKey(event);
        case SDL_WINDOWEVENT:
        case SDL_APP_WILLENTERBACKGROUND:
            return FromWindow(event);
        default:
            return std::nullopt;
    }
}

void SdlInputTranslator::Feed(const SDL_Event& event) {
    if (std::optional<InputEvent> raw = Translate(event)) Input::Push(*raw);
}

// In a 400 by 800 window at 2 pixels per point, a finger at (0.25, 0.25) lands at (200, 1200),
// since y is flipped.
std::optional<InputEvent> SdlInputTranslator::FromFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // SDL can also report the mouse as a finger; the mouse already plays as one itself.
    if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    // Fingers come as fractions of the window and may lie outside it while dragged off.
    Vec2 p{Finite(f.x) * static_cast<float>(windowWidth) * pixelsPerPoint,
           (1.0f - Finite(f.y)) * static_cast<float>(windowHeight) * pixelsPerPoint};
    // The slot index becomes the engine's finger id, so ids stay small and never equal the mouse's
    // -1.
    int slot = SlotOf(f.touchId, f.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A repeated down keeps the slot it already holds; Input then cancels the old touch before
        // the new one begins.
        if (slot < 0) slot = FreeSlot();
        // With every slot taken the finger is dropped, and its motion and up events find no slot
        // either.
        if (slot < 0) return std::nullopt;
        fingers[slot] = {f.touchId, f.fingerId, true};
        return InputEvent::TouchAt(slot, TouchPhase::Began, p);
    }
    if (slot < 0) return std::nullopt;  // a finger we never saw go down
    if (event.type == SDL_FINGERUP) {
        // A new finger may take this id at once: Input holds its Began back until the frame after
        // the lift.
        fingers[slot] = {};
        return InputEvent::TouchAt(slot, TouchPhase::Ended, p);
    }
    return InputEvent::TouchAt(slot, TouchPhase::Moved, p);
}

std::optional<InputEvent> SdlInputTranslator::FromMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        bool fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
        // With simulation off, mouse reports made from fingers stop here; with it on, FromTouch
        // keeps Input from adding a second touch for them.
        if (fromTouch && !Input::SimulateMouseWithTouches()) return std::nullopt;
        InputEvent e = InputEvent::MouseMove(MousePixels(event.motion.x, event.motion.y));
        e.FromTouch = fromTouch;
        return e;
    }
    const SDL_MouseButtonEvent& b = event.button;
    bool fromTouch = b.which == SDL_TOUCH_MOUSEID;
    if (fromTouch && !Input::SimulateMouseWithTouches()) return std::nullopt;
    std::optional<int> button = ButtonOf(b.button);
    if (!button) return std::nullopt;
    InputEvent e = event.type == SDL_MOUSEBUTTONDOWN
                       ? InputEvent::MouseDown(MousePixels(b.x, b.y), *button)
                       : InputEvent::MouseUp(MousePixels(b.x, b.y), *button);
    e.FromTouch = fromTouch;
    return e;
}

std::optional<InputEvent> SdlInputTranslator::FromKey(const SDL_Event& event) const {
    if (event.key.repeat) return std::nullopt;  // held keys report one press
    std::optional<KeyCode> key = KeyOf(event.key.keysym.sym);
    if (!key) return std::nullopt;
    return InputEvent::KeyEvent(*key, event.type == SDL_KEYDOWN);
}

std::optional<InputEvent> SdlInputTranslator::FromWindow(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // A resize brings only the width and height, so the last pixel scale is kept.
        SetWindowSize(event.window.data1, event.window.data2, pixelsPerPoint);
        return std::nullopt;
    }
    // Leaving the window or the app means no release will reach us: let go of everything
    // now, or a finger or key would stay down for good.
    bool leaving = event.type == SDL_APP_WILLENTERBACKGROUND ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    if (!leaving) return std::nullopt;
    // Clearing the slots with the cancel means late motion or up events for the old fingers are
    // ignored until a new down.
    fingers.fill({});
    return InputEvent::CancelEverything();
}

// Matches the device as well as the finger, since two devices may use the same finger id.
int SdlInputTranslator::SlotOf(std::int64_t touchId, std::int64_t fingerId) const {
    for (int i = 0; i < MaxFingers; ++i)
        if (fingers[i].used && fingers[i].touchId == touchId && fingers[i].fingerId == fingerId)
            return i;
    return -1;
}

// Takes the lowest free slot: with 0 and 2 held, the next finger gets 1.
int SdlInputTranslator::FreeSlot() const {
    for (int i = 0; i < MaxFingers; ++i)
        if (!fingers[i].used) return i;
    return -1;
}

// SDL counts y down from the top: in a window 600 high at scale 2, y = 100 becomes 1000.
Vec2 SdlInputTranslator::MousePixels(int x, int y) const {
    return {static_cast<float>(x) * pixelsPerPoint,
            static_cast<float>(windowHeight - y) * pixelsPerPoint};
}

}  // namespace engine
