/*
 * Turns the primary button and the arrow keys into gesture events, read once a frame. A press
 * stores its pixel position and starts a wait, which ends as a hold when the timer is ready first,
 * or as a click or flick when the release comes first. The keys bypass that wait and raise their
 * flicks directly.
 */
#include "game/input/InputHandlerBk.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/input/InputHandler.h"

InputHandlerBk::InputHandlerBk() = default;

void InputHandlerBk::Awake() {
    MonoSingleton::Awake();
    // Kept in pixels, like the pointer positions it is compared with: a screen 1080 pixels high
    // gives 54.
    flickDistance = static_cast<float>(engine::Screen::Height()) * FlickScreenFraction;
}

engine::Vec2 InputHandlerBk::GetMousePosition(engine::Vec3 mousePos) {
    return InputHandler::GetTouchPosition(mousePos);
}

engine::Vec2 InputHandlerBk::CurrentMousePosition() {
    const engine::Vec2 p = engine::Input::MousePosition();
    return GetMousePosition({p.x, p.y, 0});
}

void InputHandlerBk::Update() {
    using engine::Input;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const engine::Vec2 pointer = Input::MousePosition();
    if (down) {
        mouseDownTouch = pointer;
        OnDown.Raise(GetMousePosition({pointer.x, pointer.y, 0}));
    }
    // Must come before TrackHold, which sets the state back to Ready on release; Released would
    // then find no waiting press and raise neither click nor flick.
    if (up) Released(pointer);
    Keys();
    TrackHold(down, Input::GetMouseButton(0), up);
}

void InputHandlerBk::Released(engine::Vec2 pointer) {
    if (state == State::WaitingForHold) {
        const engine::Vec2 travel = pointer - mouseDownTouch;
        if (travel.Length() > flickDistance) {
            // Only vertical flicks: a sideways drag flicks down unless it also ended higher.
            auto& flick = pointer.y > mouseDownTouch.y ? OnFlickUp : OnFlickDown;
            // A flick reports where the press began, a click where it ended.
            flick.Raise(GetMousePosition({mouseDownTouch.x, mouseDownTouch.y, 0}));
        } else {
            OnClick.Raise(GetMousePosition({pointer.x, pointer.y, 0}));
        }
    }
    OnUp.Raise(GetMousePosition({pointer.x, pointer.y, 0}));
}

void InputHandlerBk::Keys() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Up)) OnFlickUp.Raise({});
    if (Input::GetKeyDown(KeyCode::Down)) OnFlickDown.Raise({});
    if (Input::GetKeyDown(KeyCode::Left)) OnFlickLeft.Raise({});
    if (Input::GetKeyDown(KeyCode::Right)) OnFlickRight.Raise({});
}

void InputHandlerBk::TrackHold(bool down, bool held, bool up) {
    if (down) {
        holdTimer.Reset(0);
        state = State::WaitingForHold;
        return;
    }
    if (held && state == State::WaitingForHold && holdTimer.IsReady()) {
        const engine::Vec2 p = engine::Input::MousePosition();
        OnHold.Raise(GetMousePosition({p.x, p.y, 0}));
        // Leaving the waiting state makes the hold fire once per press and leaves only OnUp for
        // the release.
        state = State::Ready;
        return;
    }
    if (up && state == State::WaitingForHold) state = State::Ready;
}
