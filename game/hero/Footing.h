#pragma once
// Footing: the ground sensor at the hero's feet; knows which ground colliders it touches.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

class Footing : public engine::Component {
public:
    int GroundLayer = -1;
    /// The sensor's own collider.
    engine::Collider* Collider = nullptr;
    bool OnGround = false;
    engine::Event<> Enter;
    engine::Event<> Exit;

    bool IsInsideGround(float& groundTop) const;
    /// Whether ground lies in the sensor's reach at this moment, asked of the physics world
    /// rather than waited for: a new overlap is reported a physics step after it began, so a body
    /// that a fast fall brought to rest stands on ground the sensor has not heard of yet.
    bool SensesGroundNow() const;
    void RecheckContacts();
    std::size_t GroundCount() const { return grounds.size(); }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Began(engine::Collider& other);
    void Ended(engine::Collider& other);
    // Handles: a platform destroyed while touched must not leave a dangling entry.
    std::vector<engine::Handle<engine::Collider>> grounds;
};
