/*
 * Holds the layer names and the collision matrix for the whole process, and passes queries and
 * gravity on to the physics world of the current scene. That world is looked up anew on each call,
 * so without one a query finds nothing and a gravity change is dropped, not kept for a later
 * scene. Matrix changes end by refiltering the world, so existing colliders follow them.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr std::uint16_t EveryLayer = 0xFFFF;

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics::MaxLayers;
}

}  // namespace

std::vector<std::string>& Physics::Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}

std::array<std::uint16_t, Physics::MaxLayers>& Physics::Matrix() {
    static std::array<std::uint16_t, MaxLayers> matrix = [] {
        std::array<std::uint16_t, MaxLayers> m{};
        m.fill(EveryLayer);
        return m;
    }();
    return matrix;
}

void Physics::SetLayerNames(std::vector<std::string> names) {
    // With 20 names given, those at 16 to 19 are dropped. Logging comes before the cut so the
    // message reports the count as given.
    if (names.size() > static_cast<std::size_t>(MaxLayers)) {
        Log::Error("Physics: ", names.size(), " layer names given, only ", MaxLayers, " kept");
        names.resize(MaxLayers);
    }
    Names() = std::move(names);
}

int Physics::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // The lowest index wins when a name occurs twice. Unnamed layers are passed over, so looking
    // up "" fails instead of finding one of them.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    Log::Error("Physics: no layer named \"", name, "\"");
    return -1;
}

const std::string& Physics::LayerToName(int layer) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    const auto& names = Names();
    if (layer < 0 || static_cast<std::size_t>(layer) >= names.size()) return none;
    return names[static_cast<std::size_t>(layer)];
}

LayerMask Physics::MaskOfName(std::string_view name) {
    const int layer = NameToLayer(name);
    // The test keeps -1 out of the shift, which would be undefined. Layer 3 gives mask 8.
    return layer < 0 ? 0 : LayerMask{1} << layer;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics: cannot set the collision of layers ", a, " and ", b);
        return;
    }
    auto& m = Matrix();
    // Both rows change together, which keeps the matrix symmetric. Ignoring layers 1 and 3 in a
    // full matrix leaves row 1 at 0xFFF7 and row 3 at 0xFFFD.
    const auto bitA = static_cast<std::uint16_t>(1u << a);
    const auto bitB = static_cast<std::uint16_t>(1u << b);
    if (ignore) {
        m[a] = static_cast<std::uint16_t>(m[a] & ~bitB);
        m[b] = static_cast<std::uint16_t>(m[b] & ~bitA);
    } else {
        m[a] = static_cast<std::uint16_t>(m[a] | bitB);
        m[b] = static_cast<std::uint16_t>(m[b] | bitA);
    }
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // An invalid layer counts as colliding, in line with the full mask CollisionMaskOf gives it.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (Matrix()[a] & (1u << b)) == 0;
}

std::uint16_t Physics::CollisionMaskOf(int layer) {
    return ValidLayer(layer) ? Matrix()[layer] : EveryLayer;
}

void Physics::ResetLayers() {
    Names() = {"Default"};
    Matrix().fill(EveryLayer);
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefilterAll();
}

int Physics::RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                        std::span<RaycastHit> out, bool hitTriggers) {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RayCastAll(origin, direction, distance, layerMask, out, hitTriggers) : 0;
}

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                            bool hitTriggers) {
    RaycastHit hit;
    // The hits come nearest first, so room for one is enough.
    RayCastAll(origin, direction, distance, layerMask, std::span<RaycastHit>(&hit, 1), hitTriggers);
    return hit;
}

Collider* Physics::OverlapCircle(Vec2 point, float radius, LayerMask layerMask, bool hitTriggers) {
    // Starts null because nothing is written to it when there is no world.
    Collider* found = nullptr;
    OverlapCircleAll(point, radius, layerMask, std::span<Collider*>(&found, 1), hitTriggers);
    return found;
}

int Physics::OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask,
                              std::span<Collider*> out, bool hitTriggers) {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapCircleAll(point, radius, layerMask, out, hitTriggers) : 0;
}

bool Physics::IsTouching(const Collider& a, const Collider& b) {
    return a.IsTouching(b);
}

Vec2 Physics::Gravity() {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Gravity() : Vec2{};
}

void Physics::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

}  // namespace engine
