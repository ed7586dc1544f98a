#include "game/enemy/Flying.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/Enemy.h"

namespace enemy {

void Flying::OnEnter() {
    Enemy.Play("Fly");
    if (Enemy.Rb) Enemy.Rb->SetGravityScale(0);
}

void Flying::OnExit() {
    // Gravity stays off: the flyer hangs where it is while it attacks.
    if (Enemy.Rb) Enemy.Rb->SetVelocity({0, 0});
}

void Flying::OnUpdate() {
    if (!Enemy.Rb) return;
    const engine::Vec2 v = Enemy.Rb->Velocity();
    Enemy.Rb->SetVelocity({v.x, BobVelocity(engine::Time::NowPrecise())});
}

float Flying::BobVelocity(double t) {
    // Every flyer bobs to the same clock: a frame's reading is worked out for the first and
    // kept for the rest.
    static double lastTime = std::numeric_limits<double>::quiet_NaN();
    static float lastVelocity = 0;
    if (t == lastTime) return lastVelocity;
    lastTime = t;
    lastVelocity = BobVelocityAt(t);
    return lastVelocity;
}

float Flying::BobVelocityAt(double t) {
    // Rises from 0 to 1 over one length and falls back over the next.
    const double phase = std::fmod(std::max(t, 0.0), 2.0 * BobLength);
    const double p = phase <= BobLength ? phase / BobLength : 2.0 - phase / BobLength;
    return static_cast<float>(2 * BobSpeed * p - BobSpeed);
}

}  // namespace enemy
