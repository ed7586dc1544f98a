#pragma once
// Firefly: one insect of the hero's swarm. Each frame it runs its current behaviour: trailing
// the hero, flying to a point, circling, hovering parked where a dash began (zapping a nearby
// enemy with the charge skill), or nothing while it leaves.
//
// Behaviours are a plain enumeration, and every scale change and the farewell are built when the
// firefly is made and started again after that, so a firefly allocates nothing during a play.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneReset.h"
#include "game/core/Throttle.h"
#include "game/persistence/BaseResource.h"

namespace engine {
class SpriteRenderer;
}
namespace Zindles {
class Fade;
class Macro;
class Move;
class Scale;
}  // namespace Zindles
class EnemyActor;
class SwarmLeader;

class Firefly : public BaseResource<Firefly> {
public:
    static constexpr const char* TypeName = "Firefly";
    /// Search radius around a parked firefly for the enemy it charges.
    static constexpr int ChargeDistance = 15;
    static constexpr float ChargeInterval = 0.5f;

    Firefly();
    ~Firefly() override;

    /// A firefly ready to join a swarm, at the origin and as a new one starts: one whose
    /// farewell is over when one waits, else made from the template (null without it).
    /// Fireflies come and go with every play, so they are kept rather than remade.
    static Firefly* Create(engine::Entity* parent = nullptr);
    /// Puts a firefly away for the next Create (its farewell is over, or its cage went unopened):
    /// switched off, kept under its parent until then.
    void Retire();

    /// The insect's sprite; its own renderer when left unset.
    engine::SpriteRenderer* Sr = nullptr;

    // queries
    /// Bobs between 0 and 1 unit above the anchor point, successive fireflies 0.4 s apart.
    engine::Vec3 HoverOffset() const;
    bool IsFollowing() const { return behaviour == Behaviour::Following; }
    /// True once it has been sent away: it steers no more and is gone after its farewell.
    bool IsLeaving() const { return leaving; }
    float Distance() const { return distance; }
    float Speed() const { return followSpeed; }
    float RotateOffset() const { return rotationAngleOffset; }
    /// The enemy a parked firefly charges, if any.
    EnemyActor* ChargeTarget() const { return chargeTarget.Get(); }

    // settings (chained)
    Firefly* SetDistance(float value);
    Firefly* SetSpeed(float value);
    Firefly* SetRotateOffset(float value);
    /// Who it follows and circles. The swarm sets it when the firefly joins.
    Firefly* SetLeader(const SwarmLeader* value);

    // behaviours
    void StartFollowing();
    void MoveToTarget(engine::Vec3 target, float speed);
    /// Circles `point`, or just below the leader when `point` is the origin.
    void StartRotating(float anglesPerSecond, float distanceMultiplier, engine::Vec3 point);
    /// Parks at `target`, shrunk to `scale`, and charges the closest enemy if it may.
    void SetTarget(engine::Vec3 target, float scale);
    /// Flies off and fades out over `delay` seconds, then is gone; a firefly lost to a hit
    /// takes revenge on the enemies around it when that skill is on.
    void Destroy(float delay, bool sufferedDamage);

    /// The enemy of one collider within ChargeDistance of `point` on the enemy layer, or null.
    static EnemyActor* FindClosestEnemy(engine::Vec3 point);
    /// A fighting enemy whose health bar is empty: time to look for another to charge.
    static bool HasNoHealthLeft(const EnemyActor& enemy);

    // engine calls
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    enum class Behaviour { None, Following, MovingToTarget, Circling, Parked };

    void Follow();
    void MoveToPoint();
    void Circle();
    void Park();
    bool StrikeChargeTarget();
    /// Stops the running scale change and starts `next` in its place.
    void ReplaceTransition(std::shared_ptr<Zindles::Macro> next);
    /// The scale change to `scale`, built once per size and started again after that.
    std::shared_ptr<Zindles::Macro> ScaleTo(float scale);
    /// Every transition it may need, made when it is made (not in the middle of a play).
    void BuildTransitions();
    /// Its place in the swarm's bobbing: successive fireflies BobSpacing apart.
    void TakeBobSlot();
    /// Back to the state and looks of a firefly just made.
    void LookAsMade();
    /// How the template made it look, kept for LookAsMade.
    struct Looks {
        engine::Color Color;
        engine::Color MaterialColor;
        int SortingLayer = 0;
        int SortingOrder = 0;
        bool Visible = true;
        bool FlipX = false;
        bool FlipY = false;
        engine::Vec3 Scale{1, 1, 1};
    };

    // the combat effects it shows
    static void ShowChargeRay(engine::Vec3 from, engine::Vec3 to);
    static void RevengeBlast(engine::Vec3 at);

    /// Fireflies started in this scene so far: each bobs a step below the one before it.
    static inline int count = 0;
    /// Fireflies whose farewell is over, oldest first.
    static inline std::vector<engine::Handle<Firefly>> retired;
    static const engine::SceneReset sceneReset;  // both of the above belong to one scene

    Looks madeLooks;

    const SwarmLeader* leader = nullptr;
    float distance = 5;
    float followSpeed = 0.1f;
    float rotationAngleOffset = 0;
    float floatingOffset = 0;
    Zindles::Throttle chargeThrottle{ChargeInterval, Zindles::Throttle::Type::Unscaled};
    Behaviour behaviour = Behaviour::None;
    std::shared_ptr<Zindles::Macro> onTransition;
    bool leaving = false;

    // the current behaviour's settings
    engine::Vec3 target{};
    float moveSpeed = 0;
    float anglesPerSecond = 0;
    float distanceMultiplier = 1;
    engine::Handle<EnemyActor> chargeTarget;

    // scale changes: full size, and the size the swarm parks at (another size is made on use)
    std::shared_ptr<Zindles::Scale> toFullSize;
    std::shared_ptr<Zindles::Scale> toParkedSize;
    // the farewell, built once and aimed anew at each Destroy
    std::shared_ptr<Zindles::Move> farewellFlight;
    std::shared_ptr<Zindles::Scale> farewellShrink;
    std::shared_ptr<Zindles::Fade> farewellFade;
    std::shared_ptr<Zindles::Macro> farewell;
};
