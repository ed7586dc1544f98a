#pragma once
// FirefliesController: the hero's swarm, in order; the last one is lost first, dashes send
// them out from the last toward the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Firefly;

class FirefliesController : public engine::Component {
public:
    int Count() const { return static_cast<int>(fireflies.size()); }
    /// World positions of the fireflies, in swarm order (written into a caller's buffer).
    void Locations(std::vector<engine::Vec3>& out) const;
    Firefly* FirstOne() const;
    Firefly* LastOne() const;
    const std::vector<Firefly*>& All() const { return fireflies; }
    int FireflyIndex() const { return fireflyIndex; }

    void CreateFlies(int count);
    void AddFlies(const std::vector<Firefly*>& flies);
    void ClearLastOne(bool sufferedDamage);
    void Clear();
    void Initialize(int count);
    void Gather(float degreesPerSecond, float distanceMultiplier);
    void GatherAround(engine::Vec3 point, float degreesPerSecond, float distanceMultiplier);
    void Follow();
    /// Parks the next firefly at the target. A programming error when none is left.
    void SendOneToTarget(engine::Vec3 target);

private:
    void RecomputePhases();
    std::vector<Firefly*> fireflies;
    int fireflyIndex = 0;
};
