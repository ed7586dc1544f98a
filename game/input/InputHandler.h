#pragma once
// InputHandler: turns each finger into one gesture: a tap (click), a hold, or a flick in one of
// four directions, raised with world points.
#include <array>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Throttle.h"

class GameplayManager;

class InputHandler : public MonoSingleton<InputHandler> {
public:
    class InputTouch {
    public:
        static float Sensitivity();
        /// Pixels a finger must travel to flick (5 % of the screen height).
        static float FlickDistance();
        /// Seconds of real time a finger must stay down to hold.
        static float HoldTime();
        InputTouch(int fingerId, InputHandler& owner, engine::Vec2 start);
        /// One frame of this finger; true when it produced its gesture and is forgotten.
        bool Update(engine::Vec2 position, bool endedOrCancelled);
        int Id() const { return id; }

    private:
        Zindles::Throttle holdTimer;
        int id;
        InputHandler* parent;
        engine::Vec2 startPosition;
    };

    engine::Event<engine::Vec2> OnStart;
    engine::Event<engine::Vec2> OnClick;
    engine::Event<engine::Vec2> OnHold;
    engine::Event<engine::Vec2, engine::Vec2> OnFlickUp;
    engine::Event<engine::Vec2, engine::Vec2> OnFlickDown;
    engine::Event<engine::Vec2, engine::Vec2> OnFlickRight;
    engine::Event<engine::Vec2, engine::Vec2> OnFlickLeft;

    /// The mouse plays through press and release instead (MouseScheme): its finger is skipped.
    bool IgnoreMouse = false;

    /// Screen pixels (origin bottom left) to the world point under them, through the main camera.
    static engine::Vec2 GetTouchPosition(engine::Vec3 mousePos);

    /// Fingers being watched for their gesture.
    int TrackedCount() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Slot = std::optional<InputTouch>;

    void Began(int fingerId, engine::Vec2 position);
    void Track(Slot& slot, engine::Vec2 position, bool endedOrCancelled);
    Slot* Find(int fingerId);
    Slot* FreeSlot();
    /// Forgets fingers the platform no longer reports, so a lost finger never holds a slot.
    void ForgetVanished();

    // A slot per finger the platform can report, so tracking never allocates.
    std::array<Slot, engine::Input::MaxTouches> InputTouches;
    engine::Subscription preStartSubscription;
    engine::Subscription startSubscription;
};
