#pragma once
// Animator: plays an animation controller's states on its entity. It advances on game time in
// Update, shows the current frame through the entity's SpriteRenderer, and when the playhead
// crosses an event (also across the wrap of a looping state) it calls FrameAction or FrameAudio
// on every component of the entity, in component order.
//
// Play restarts a state at normalised time 0 and shows its first frame at once, within the same
// frame. Each activation starts the default state unless a state was played since the animator
// was last switched off (so an owner that plays its own state on activation keeps it).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
public:
    /// Passes of a looping state whose events fire within one update at most: a long stall
    /// must not fire an event hundreds of times.
    static constexpr int MaxPassesPerUpdate = 8;

    const AnimationController* Controller = nullptr;
    /// Multiplies game time; 0 holds the animation.
    float Speed = 1;

    /// Restarts the named state at normalised time 0 and shows its first frame now. An unknown
    /// name changes nothing (logged once per name).
    void Play(std::string_view state);
    /// Moves to the state the trigger names, as Play does. Unknown triggers change nothing.
    void SetTrigger(std::string_view trigger);
    /// The current state's name, empty before any.
    const std::string& CurrentState() const;
    /// 0 at the start of the state, 1 at the end of its first pass; a looping state goes on
    /// beyond 1, a state that does not loop stays at 1.
    float NormalizedTime() const { return static_cast<float>(playhead); }
    bool HasState(std::string_view state) const;

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Enter(int state);
    void ShowFrame(bool force);
    /// Most updates move the playhead within the frame on show: then there is nothing to show.
    bool FrameHeld() const;
    /// The furthest playhead (in the same pass) that still shows `frame`, checked; -infinity
    /// when none can be vouched for.
    static double FrameHeldUntil(double from, bool loop, int count, int frame);
    void FireEvents(double from, double to);
    static double NextEventAfter(const AnimationController::State& current, double from);
    void Dispatch(const AnimationController::Event& event);
    void Complain(std::string_view what, std::string_view name) const;

    int state = -1;
    double playhead = 0;
    bool atStart = false;  // events at exactly the playhead are still due (just after Play)
    bool wantsDefault = true;
    int shownFrame = -1;
    // What Update needs of the state playing, read from the controller when the state changes.
    struct Playing {
        const AnimationController* Controller = nullptr;
        int State = -1;
        float Length = 1;
        bool Loop = false;
        bool HasEvents = false;
    };
    Playing playing;
    // The frame on show stays up to heldUntil while the state it was worked out for plays on
    // (its frames, like the rest of it, are fixed).
    struct HeldFor {
        const AnimationController* Controller = nullptr;
        int State = -1;
    };
    HeldFor heldFor;
    double heldUntil = -1;
    // No event of the state and play it was worked out for lies after nextEventAfter and
    // before nextEventAt.
    struct EventsFor {
        const AnimationController* Controller = nullptr;
        int State = -1;
        std::uint64_t Plays = 0;
        std::size_t Count = 0;
    };
    EventsFor eventsFor;
    double nextEventAfter = 0;
    double nextEventAt = -1;
    std::uint64_t plays = 0;  // counts Play calls, so events know when one replaced their state
    Handle<SpriteRenderer> target;
};

}  // namespace engine
