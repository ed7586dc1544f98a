#pragma once
// PowerupIndicator: one running buff on the HUD, and the buff's timer. It shows the buff's logo
// over a fill that empties as the time runs out, four times a second on game time (a paused game
// pauses the buff); when the time is up it runs the buff's ending event and goes back to the pool.
// A buff picked up before the move that starts it (a dash, a throw) waits at full fill.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/persistence/MonoCache.h"

namespace engine {
class Sprite;
class UiImage;
}  // namespace engine
class ActorState;

class PowerupIndicator : public MonoCache {
public:
    /// Seconds of game time between two looks at the clock.
    static constexpr float CheckInterval = 0.25f;
    /// The bar's alpha while the buff waits for the move that starts its time.
    static constexpr float WaitingAlpha = 0.35f;

    /// The buff's length in seconds, set anew for every use.
    float Duration = 0;
    /// Shows the powerup's sprite.
    engine::UiImage* Logo = nullptr;
    /// Its fill shows the time left, from 1 (full) down to 0.
    engine::UiImage* Progress = nullptr;
    /// "clone", "flyer", "piercer", "projectile" or "spray".
    std::string Type;
    /// What the buff brought into play and takes back when it ends (the shadow clone).
    engine::Handle<engine::Entity> Companion;

    // building a use
    PowerupIndicator& SetType(std::string_view type);
    PowerupIndicator& SetLogo(const engine::Sprite* logo);
    PowerupIndicator& SetDuration(float duration);
    /// The buff's ending event; replaces any earlier one.
    PowerupIndicator& SetEndingEvent(std::function<void()> action);

    // running it
    /// Starts the timer now.
    void Execute();
    /// Starts the timer the next time the hero enters `state`; at once when there is none.
    void ExecuteUponState(ActorState* state);
    /// Stops the timer and ends the buff at once.
    void Cancel();
    /// Ends the buff: its ending event runs (once), the deferral goes, back to the pool.
    void FinishGracefully();

    /// Waiting for the hero's state before the timer starts.
    bool Deferred() const { return deferredState != nullptr; }
    /// The timer is counting.
    bool Running() const { return timer.Running(); }
    /// Seconds left: the whole duration while deferred.
    float TimeLeft() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDown();
    void ClearDeferral();
    void SetFill(float fill);
    void Dim(bool waiting);
    /// Tells the row this indicator joined or left it.
    void NoteRowChange() const;

    std::function<void()> onFinish;
    ActorState* deferredState = nullptr;
    engine::Subscription deferral;
    engine::RoutineHandle timer;
    double startTime = 0;
    bool finished = false;
};
