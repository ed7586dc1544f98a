#pragma once
// AggroDetection: a circular trigger range that keeps the actors inside it and announces each
// arrival and departure. Every enemy notices the hero through one; the hero measures the reach
// of its tornado with another. The range can grow with the level, so later enemies notice the
// hero from farther away.
//
// Switching the component off takes its range out of the world (and empties the list), so the
// hero's tornado reach is there only while the tornado turns it on.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class CircleCollider;
class Collider;
}  // namespace engine
class IActor;

class AggroDetection : public engine::Component {
public:
    // settings
    /// The range; its radius is set anew at every activation.
    engine::CircleCollider* Collider = nullptr;
    /// Only colliders whose entity carries this tag count.
    std::string TargetTag;
    /// Radius added per level number; 0 or less keeps the radius as it is.
    float AdditionalRangePerLevel = 0;
    /// Arrivals the list keeps room for from the start, so a crowd never grows it in play (an
    /// enemy's range sees one hero; the hero's tornado reach a crowd, three colliders each).
    std::size_t Room = 16;

    /// Raised after an actor was added to the range.
    engine::Event<IActor&> Enter;
    /// Raised after an actor was removed from the range.
    engine::Event<IActor&> Exit;

    // the actors inside, in order of arrival, once per tagged collider of theirs
    /// How many are listed. An actor that is gone is not counted.
    std::size_t InRangeCount() const;
    /// The i-th listed actor, or null past the end.
    IActor* InRangeAt(std::size_t i) const;
    bool NoneInRange() const { return InRangeCount() == 0; }
    bool Contains(const IActor& actor) const;

    /// The authored radius, taken on creation.
    float OriginalRadius() const { return originalRadius; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// One listed arrival. Actors are scene-owned (the hero) or pooled (enemies), so each is
    /// held by handle: one given back to the pool reads as gone instead of as its next occupant.
    struct Arrival {
        engine::Handle<engine::Component> Owner;
        IActor* Actor = nullptr;
        const engine::Collider* Through = nullptr;  // only compared, never followed
        bool Live() const { return static_cast<bool>(Owner); }
    };

    IActor* ActorOf(engine::Collider& other) const;
    void DropGone();

    std::vector<Arrival> inRange;
    float originalRadius = 0;
};
