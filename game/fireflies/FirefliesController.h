#pragma once
// FirefliesController: the hero's swarm, in order; the last one is lost first, dashes send
// them out from the last toward the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Firefly;
class SwarmLeader;

class FirefliesController : public engine::Component {
public:
    /// Fireflies trail this much further behind for each one ahead of them.
    static constexpr float TrailSpacing = 1.7f;
    /// The first one covers this share of the way each frame; each later one a little less.
    static constexpr float FirstFollowSpeed = 0.2f;
    static constexpr float FollowSpeedStep = 0.03f;
    /// How far fireflies leaving together are spread out in time.
    static constexpr float ClearSpacing = 0.5f;
    static constexpr float ClearLastOneDelay = 1.5f;
    /// The tint of a firefly lost to a hit as it burns out.
    static constexpr engine::Color LostColor{1, 0.3f, 0.2f, 1};
    /// A parked firefly hovers at this scale.
    static constexpr float ParkedScale = 0.5f;

    FirefliesController();

    /// Whom the swarm follows; the hero when left null. Set it before fireflies join.
    const SwarmLeader* Leader = nullptr;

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
    /// Parks the next firefly at the target. A programming error when none is left: it is
    /// logged and nothing is sent.
    void SendOneToTarget(engine::Vec3 target);

private:
    const SwarmLeader& CurrentLeader() const;
    void AddFly(Firefly& fly);
    void RecomputePhases();
    std::vector<Firefly*> fireflies;
    int fireflyIndex = 0;
};
