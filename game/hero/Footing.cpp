#include "game/hero/Footing.h"

#include <algorithm>
#include <array>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/core/Layers.h"

namespace {
constexpr float SensorLift = 0.1f;
}

// On creation rather than before the first frame: the first landing can be reported by the
// physics step that runs before any Start.
void Footing::Awake() {
    GroundLayer = Layer::Ground;
    // Platform joins, a step and a ledge above: never more grounds than this underfoot at once,
    // so standing on them allocates nothing.
    grounds.reserve(8);
}

void Footing::Began(engine::Collider& other) {
    if (other.GetEntity().Layer() != GroundLayer) return;
    grounds.emplace_back(&other);
    OnGround = true;
    if (grounds.size() == 1 && !Enter.Empty()) Enter.Raise();
}

void Footing::Ended(engine::Collider& other) {
    if (other.GetEntity().Layer() != GroundLayer) return;
    // A platform given back to the pool reads as gone before its contacts end: its entry can
    // no longer be matched, so it goes with the one that ended, or the hero would stand on
    // nothing for good.
    std::erase_if(grounds, [&other](const engine::Handle<engine::Collider>& g) {
        return !g || g.Get() == &other;
    });
    OnGround = !grounds.empty();
    if (grounds.empty() && !Exit.Empty()) Exit.Raise();
}

void Footing::OnCollisionEnter(const engine::Collision& c) {
    if (c.collider) Began(*c.collider);
}
void Footing::OnCollisionExit(const engine::Collision& c) {
    if (c.collider) Ended(*c.collider);
}
void Footing::OnTriggerEnter(engine::Collider& other) {
    Began(other);
}
void Footing::OnTriggerExit(engine::Collider& other) {
    Ended(other);
}

bool Footing::IsInsideGround(float& groundTop) const {
    const engine::Vec2 point = GetEntity().Position().xy() + engine::Vec2{0, SensorLift};
    for (const auto& handle : grounds) {
        const engine::Collider* g = handle.Get();
        if (!g) continue;
        const engine::Bounds box = g->WorldBounds();
        if (box.Contains(point)) {
            groundTop = box.Max.y;
            return true;
        }
    }
    return false;
}

bool Footing::SensesGroundNow() const {
    if (!Collider || !Collider->InWorld() || GroundLayer < 0) return false;
    // The circle that fits the sensor's box: it never reaches beyond what the sensor would touch.
    const engine::Bounds box = Collider->WorldBounds();
    const float radius = std::min(box.Size().x, box.Size().y) / 2;
    std::array<engine::Collider*, 1> found{};
    return engine::Physics::OverlapCircleAll(box.Center(), radius,
                                             engine::LayerMask{1} << GroundLayer, found) > 0;
}

void Footing::RecheckContacts() {
    if (!Collider) return;
    std::erase_if(grounds, [this](const engine::Handle<engine::Collider>& g) {
        return !g || !Collider->IsTouching(*g.Get());
    });
}
