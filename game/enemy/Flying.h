#pragma once
// Flying: a flyer's idling. It floats without gravity and bobs on the global clock, so all
// flyers rise and sink together; leaving it, the flyer hangs still for its attack.
#include "game/enemy/EnemyState.h"

namespace enemy {

class Flying : public EnemyState {
public:
    /// The bob's vertical speed sweeps between -BobSpeed and +BobSpeed...
    static constexpr float BobSpeed = 5;
    /// ...over this many seconds each way.
    static constexpr float BobLength = 1;

    using EnemyState::EnemyState;
    const char* Name() const override { return "Flying"; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    /// The bob's vertical speed at scaled time `t`: -5 at whole even seconds, +5 at odd ones.
    static float BobVelocity(double t);

private:
    static float BobVelocityAt(double t);
};

}  // namespace enemy
