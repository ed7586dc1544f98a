#pragma once
// Tornado: the whirlwind the hero's tornado raises. It winds up where the hero stood, tells the
// hero when the wind-up is over (the moment the hero shoots up and the reach starts to strike),
// spins while the hero rises, and plays out and goes back to the pool once told it is done.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/persistence/BaseResourceCache.h"

namespace engine {
class Animator;
}  // namespace engine

class Tornado : public BaseResourceCache<Tornado> {
public:
    static constexpr const char* TypeName = "Tornado";
    // the whirlwind's animation: the wind-up, the spin and the play-out the trigger moves to
    static constexpr const char* WindUpState = "TornadoStart";
    static constexpr const char* SpinState = "Whirl";
    static constexpr const char* Done = "Done";
    /// The action point at the end of the wind-up.
    static constexpr const char* WindUpAction = "WrampDone";

    /// Plays the whirlwind; the entity's own animator when left empty.
    engine::Animator* Animator = nullptr;

    /// Raised when the wind-up reaches its end point.
    engine::Event<> OnWrampDone;

    /// A whirlwind from the pool, winding up at `pos` (null without the pool or the template).
    static Tornado* Create(engine::Vec2 pos);

    /// The hero is done rising: the whirlwind plays out and goes back to the pool.
    void Finish();
    /// Called by the wind-up's action point.
    void OnWrampDoneEvent();
    bool WoundUp() const { return woundUp; }
    bool Finishing() const { return finishing; }

    // engine calls
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FrameAction(const std::string& arg) override;

private:
    /// Winds up at `pos`, with its sound.
    void Rise(engine::Vec2 pos);

    bool woundUp = false;
    bool finishing = false;
};
