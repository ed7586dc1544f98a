#pragma once
// InputHandlerBk: the mouse-and-keyboard recogniser. One pointer, the primary button: a press
// held 0.12 s is a hold (and nothing more on release); a quick press is, on release, a click or,
// when the pointer travelled more than 5 % of the screen height, a flick up or down. The up and
// down arrow keys flick too, and the left and right arrow keys flick sideways (the dodge, which
// the pointer alone cannot ask for). Press and release are reported for every press.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Throttle.h"

class InputHandlerBk : public MonoSingleton<InputHandlerBk> {
public:
    enum class State { Ready = 0, WaitingForHold = 1 };

    /// Seconds of real time a press must last to hold.
    static constexpr float HoldSeconds = 0.12f;
    /// Share of the screen height the pointer travels to flick.
    static constexpr float FlickScreenFraction = 0.05f;

    InputHandlerBk();

    engine::Event<engine::Vec2> OnDown;
    engine::Event<engine::Vec2> OnUp;
    engine::Event<engine::Vec2> OnClick;
    engine::Event<engine::Vec2> OnHold;
    engine::Event<engine::Vec2> OnFlickUp;
    engine::Event<engine::Vec2> OnFlickDown;
    /// The left and right arrow keys, with the zero vector.
    engine::Event<engine::Vec2> OnFlickLeft;
    engine::Event<engine::Vec2> OnFlickRight;

    /// The world point under the pointer.
    static engine::Vec2 CurrentMousePosition();
    /// Screen pixels (origin bottom left) to the world point under them.
    static engine::Vec2 GetMousePosition(engine::Vec3 mousePos);

    State CurrentState() const { return state; }
    float FlickDistance() const { return flickDistance; }

    void Awake() override;
    void Update() override;

private:
    void Released(engine::Vec2 pointer);
    void Keys();
    void TrackHold(bool down, bool held, bool up);

    float flickDistance = 0;
    Zindles::Throttle holdTimer{HoldSeconds, Zindles::Throttle::Type::Unscaled};
    engine::Vec2 mouseDownTouch;
    State state = State::Ready;
};
