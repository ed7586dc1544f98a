#pragma once
// AttackAttempts: an attempts counter that also queues the points of attacks asked for.
#include "engine/core/Math.h"
#include "engine/core/RingQueue.h"
#include "game/core/AttemptsCounter.h"

class AttackAttempts : public AttemptsCounter {
public:
    explicit AttackAttempts(int max)
        : AttemptsCounter(max), Targets(max > 0 ? static_cast<std::size_t>(max) : 1) {}

    bool PendingAttack() const { return !Targets.empty() && Remaining() > 0; }
    void ClearTargets() { Targets.clear(); }

    /// World points of requested attacks not yet carried out, oldest first.
    engine::RingQueue<engine::Vec2> Targets;
};
