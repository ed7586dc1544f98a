#include "engine/input/Input.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int MouseButtons = 3;
// Presses, releases and cancels are never dropped for want of room (a dropped release
// would leave a finger stuck down); only this many would be, if no frame ever ran.
constexpr int QueueHardLimit = 16 * Input::QueueCapacity;
// Fingers whose later events of this frame wait for the next one; beyond it, every
// further touch event of the frame waits, which keeps their order all the same.
constexpr int MaxCarriedIds = 32;

struct Finger {
    int id = 0;
    Vec2 position;
    Vec2 lastFramePosition;
    bool begun = false;   // went down this frame
    bool ending = false;  // lifted or cancelled this frame
    TouchPhase endPhase = TouchPhase::Ended;
};

struct Edges {
    bool down = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool Changed() const { return pressed || released; }
};

/// Whether an event was used this frame or must wait for the next one.
enum class Outcome { Done, Wait };

struct State {
    std::vector<InputEvent> queue;
    std::array<Finger, Input::MaxTouches> fingers{};
    int fingerCount = 0;
    std::array<Touch, Input::MaxTouches> touches{};
    int touchCount = 0;
    std::array<Edges, KeyCodeCount> keys{};
    bool keyEdges = false;  // some key went down or up this frame: the edges need clearing
    std::array<Edges, MouseButtons> buttons{};
    Vec2 mousePosition;
    bool simulateMouse = true;
    bool warnedFull = false;
    bool warnedFingers = false;

    // waiting for the next frame, this frame only
    std::array<int, MaxCarriedIds> waitingIds{};
    int waitingIdCount = 0;
    bool touchesWait = false;
    std::array<bool, KeyCodeCount> keyWaits{};
    bool anyKeyWaits = false;
    bool mouseWaits = false;
    bool everythingWaits = false;
    bool focusLost = false;  // the window lost the player this frame
    InputTap* tap = nullptr;

    State() { queue.reserve(Input::QueueCapacity); }
};

State& S() {
    static State state;
    return state;
}

Finger* FindFinger(int id) {
    State& s = S();
    for (int i = 0; i < s.fingerCount; ++i)
        if (s.fingers[i].id == id) return &s.fingers[i];
    return nullptr;
}

bool IsMove(const InputEvent& e) {
    return e.Type == InputEvent::Kind::MouseMove ||
           (e.Type == InputEvent::Kind::Touch &&
            (e.Phase == TouchPhase::Moved || e.Phase == TouchPhase::Stationary));
}

/// A move right after a move of the same pointer only updates where it is.
bool CoalesceMove(const InputEvent& e) {
    State& s = S();
    if (!IsMove(e) || s.queue.empty()) return false;
    InputEvent& last = s.queue.back();
    if (!IsMove(last) || last.Type != e.Type || last.FromTouch != e.FromTouch) return false;
    if (e.Type == InputEvent::Kind::Touch && last.FingerId != e.FingerId) return false;
    last.Position = e.Position;
    if (e.Type == InputEvent::Kind::Touch) last.Phase = e.Phase;
    return true;
}

// ---- touches

Outcome TouchBegan(int id, Vec2 p) {
    State& s = S();
    if (Finger* f = FindFinger(id)) {
        // The same finger id again while it is down: the platform lost track of the old
        // touch. It ends as cancelled now, and the new one begins next frame.
        if (!f->begun && !f->ending) {
            f->ending = true;
            f->endPhase = TouchPhase::Canceled;
        }
        return Outcome::Wait;
    }
    if (s.fingerCount == Input::MaxTouches) {
        if (!s.warnedFingers)
            Log::Info("Input: more than ", Input::MaxTouches, " fingers; extra ignored");
        s.warnedFingers = true;
        return Outcome::Done;
    }
    Finger& f = s.fingers[s.fingerCount++];
    f = Finger{};
    f.id = id;
    f.position = f.lastFramePosition = p;
    f.begun = true;
    return Outcome::Done;
}

Outcome TouchMoved(int id, Vec2 p) {
    Finger* f = FindFinger(id);
    if (f && !f->ending) f->position = p;  // a finger that never went down is ignored
    return Outcome::Done;
}

Outcome TouchLifted(int id, TouchPhase phase, Vec2 p) {
    Finger* f = FindFinger(id);
    if (!f || f->ending) return Outcome::Done;  // a lift without a press
    if (f->begun) return Outcome::Wait;         // it shows one Began frame first
    f->position = p;
    f->ending = true;
    f->endPhase = phase;
    return Outcome::Done;
}

Outcome ApplyTouch(const InputEvent& e) {
    switch (e.Phase) {
        case TouchPhase::Began:
            return TouchBegan(e.FingerId, e.Position);
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            return TouchMoved(e.FingerId, e.Position);
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            return TouchLifted(e.FingerId, e.Phase, e.Position);
    }
    return Outcome::Done;
}

bool TouchWaits(int id) {
    State& s = S();
    if (s.touchesWait) return true;
    for (int i = 0; i < s.waitingIdCount; ++i)
        if (s.waitingIds[i] == id) return true;
    return false;
}

void MarkTouchWaiting(int id) {
    State& s = S();
    if (s.waitingIdCount < MaxCarriedIds)
        s.waitingIds[s.waitingIdCount++] = id;
    else
        s.touchesWait = true;
}

// ---- mouse and keys

bool ValidButton(int button) {
    return button >= 0 && button < MouseButtons;
}

Outcome ApplyMouse(const InputEvent& e) {
    State& s = S();
    s.mousePosition = e.Position;
    if (e.Type == InputEvent::Kind::MouseMove) {
        if (!e.FromTouch && s.buttons[0].down) TouchMoved(Input::MouseFingerId, e.Position);
        return Outcome::Done;
    }
    if (!ValidButton(e.Button)) return Outcome::Done;
    Edges& b = s.buttons[e.Button];
    bool press = e.Type == InputEvent::Kind::MouseDown;
    if (b.Changed()) return Outcome::Wait;
    if (b.down == press) return Outcome::Done;  // a second press or a release without a press
    b.down = press;
    (press ? b.pressed : b.released) = true;
    // The mouse plays as one finger while its primary button is down. Its edges match the
    // button's, so the finger never needs to wait when the button does not.
    if (e.Button == 0 && !e.FromTouch) {
        if (press)
            TouchBegan(Input::MouseFingerId, e.Position);
        else
            TouchLifted(Input::MouseFingerId, TouchPhase::Ended, e.Position);
    }
    return Outcome::Done;
}

Outcome ApplyKey(const InputEvent& e) {
    int k = static_cast<int>(e.Key);
    if (k <= 0 || k >= KeyCodeCount) return Outcome::Done;
    Edges& key = S().keys[k];
    bool press = e.Type == InputEvent::Kind::KeyDown;
    if (key.Changed()) return Outcome::Wait;
    if (key.down == press) return Outcome::Done;  // auto-repeat, or a release we never saw pressed
    key.down = press;
    (press ? key.pressed : key.released) = true;
    S().keyEdges = true;
    return Outcome::Done;
}

bool AnythingChangedThisFrame() {
    State& s = S();
    for (int i = 0; i < s.fingerCount; ++i)
        if (s.fingers[i].begun) return true;
    for (const Edges& e : s.keys)
        if (e.Changed()) return true;
    for (const Edges& e : s.buttons)
        if (e.Changed()) return true;
    return s.waitingIdCount > 0 || s.touchesWait || s.mouseWaits;
}

/// Lets go of everything. Waits for the next frame if something went down this frame, so
/// that press is still seen once before it is cancelled.
Outcome ApplyCancelAll() {
    State& s = S();
    if (AnythingChangedThisFrame()) return Outcome::Wait;
    for (int i = 0; i < s.fingerCount; ++i) {
        Finger& f = s.fingers[i];
        if (!f.ending) {
            f.ending = true;
            f.endPhase = TouchPhase::Canceled;
        }
    }
    for (Edges& e : s.keys)
        if (e.down) {
            e = Edges{false, false, true};
            s.keyEdges = true;
        }
    for (Edges& e : s.buttons)
        if (e.down) e = Edges{false, false, true};
    return Outcome::Done;
}

/// Applies one event unless an earlier event of the same finger, pointer or key is waiting.
Outcome Apply(const InputEvent& e) {
    State& s = S();
    if (s.everythingWaits) return Outcome::Wait;
    switch (e.Type) {
        case InputEvent::Kind::Touch: {
            if (TouchWaits(e.FingerId) || ApplyTouch(e) == Outcome::Wait) {
                MarkTouchWaiting(e.FingerId);
                return Outcome::Wait;
            }
            return Outcome::Done;
        }
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
        case InputEvent::Kind::MouseMove: {
            if (s.mouseWaits || ApplyMouse(e) == Outcome::Wait) {
                s.mouseWaits = true;
                return Outcome::Wait;
            }
            return Outcome::Done;
        }
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: {
            int k = static_cast<int>(e.Key);
            bool known = k > 0 && k < KeyCodeCount;
            if ((known && s.keyWaits[k]) || ApplyKey(e) == Outcome::Wait) {
                if (known) s.keyWaits[k] = s.anyKeyWaits = true;
                return Outcome::Wait;
            }
            return Outcome::Done;
        }
        case InputEvent::Kind::CancelAll: {
            if (ApplyCancelAll() == Outcome::Wait) {
                s.everythingWaits = true;
                return Outcome::Wait;
            }
            s.focusLost = true;
            return Outcome::Done;
        }
    }
    return Outcome::Done;
}

// ---- frame steps

void StartFrame() {
    State& s = S();
    // Most frames no key changed: the long key tables are cleared only when one did.
    if (s.keyEdges)
        for (Edges& e : s.keys) e.pressed = e.released = false;
    s.keyEdges = false;
    for (Edges& e : s.buttons) e.pressed = e.released = false;
    s.waitingIdCount = 0;
    s.touchesWait = s.mouseWaits = s.everythingWaits = false;
    s.focusLost = false;
    if (s.anyKeyWaits) s.keyWaits.fill(false);
    s.anyKeyWaits = false;
    // Fingers that ended last frame leave the list; the rest start the frame unchanged.
    int kept = 0;
    for (int i = 0; i < s.fingerCount; ++i) {
        Finger f = s.fingers[i];
        if (f.ending) continue;
        f.begun = false;
        f.lastFramePosition = f.position;
        s.fingers[kept++] = f;
    }
    s.fingerCount = kept;
}

void ApplyQueue() {
    State& s = S();
    // Events that wait are moved to the front of the queue, in their order; the queue
    // never shrinks its storage, so this allocates nothing.
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < s.queue.size(); ++i) {
        if (Apply(s.queue[i]) == Outcome::Wait) s.queue[waiting++] = s.queue[i];
    }
    s.queue.resize(waiting);
}

TouchPhase PhaseOf(const Finger& f) {
    if (f.ending) return f.endPhase;
    if (f.begun) return TouchPhase::Began;
    return f.position == f.lastFramePosition ? TouchPhase::Stationary : TouchPhase::Moved;
}

void BuildTouches() {
    State& s = S();
    for (int i = 0; i < s.fingerCount; ++i) {
        const Finger& f = s.fingers[i];
        Touch& t = s.touches[i];
        t.FingerId = f.id;
        t.Phase = PhaseOf(f);
        t.Position = f.position;
        t.DeltaPosition = f.begun ? Vec2{} : f.position - f.lastFramePosition;
        t.TapCount = 1;
    }
    s.touchCount = s.fingerCount;
}

}  // namespace

void Input::Push(const InputEvent& event) {
    State& s = S();
    // Before coalescing: a replay pushes the same events and the queue folds them the same way.
    if (s.tap && !s.tap->OnPush(event)) return;
    if (CoalesceMove(event)) return;
    bool full =
        s.queue.size() >= static_cast<std::size_t>(IsMove(event) ? QueueCapacity : QueueHardLimit);
    if (full) {
        if (!s.warnedFull) Log::Info("Input: too many events before the next frame; some dropped");
        s.warnedFull = true;
        return;
    }
    s.queue.push_back(event);
}

void Input::BeginFrame() {
    StartFrame();
    ApplyQueue();
    BuildTouches();
}

void Input::Reset() {
    State& s = S();
    bool simulate = s.simulateMouse;
    std::vector<InputEvent> queue = std::move(s.queue);
    queue.clear();
    s = State{};
    s.queue = std::move(queue);
    s.simulateMouse = simulate;
}

void Input::SetTap(InputTap* tap) {
    S().tap = tap;
}

int Input::TouchCount() {
    return S().touchCount;
}

Touch Input::GetTouch(int index) {
    State& s = S();
    if (index < 0 || index >= s.touchCount) return Touch{};
    return s.touches[index];
}

std::span<const Touch> Input::Touches() {
    State& s = S();
    return {s.touches.data(), static_cast<std::size_t>(s.touchCount)};
}

bool Input::FocusLost() {
    return S().focusLost;
}

bool Input::SimulateMouseWithTouches() {
    return S().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    S().simulateMouse = simulate;
}

bool Input::GetKey(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < KeyCodeCount && S().keys[k].down;
}
bool Input::GetKeyDown(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < KeyCodeCount && S().keys[k].pressed;
}
bool Input::GetKeyUp(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < KeyCodeCount && S().keys[k].released;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().buttons[button].down;
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().buttons[button].pressed;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().buttons[button].released;
}
Vec2 Input::MousePosition() {
    return S().mousePosition;
}

}  // namespace engine
