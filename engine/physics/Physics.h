#pragma once
// Physics: what game code asks of the current scene's physics world (ray casts, overlap
// tests, touching tests, gravity) and the project's named layers with their collision matrix.
//
// Layers are project settings, like the layer names of an editor: set once at start-up and
// shared by every scene. An entity's layer picks its colliders' Box2D category bit; the
// matrix says which layer pairs collide. At most 16 layers (Box2D's category bits).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// One bit per layer, bit i for layer i.
using LayerMask = std::uint32_t;

class Physics {
public:
    static constexpr int MaxLayers = 16;
    static constexpr LayerMask AllLayers = 0xFFFFFFFFu;
    /// Longest ray a cast follows; longer (or infinite) distances are cut to this.
    static constexpr float MaxRayDistance = 1.0e5f;

    // layers
    /// Names layers by index (names[i] is layer i); at most MaxLayers, empty names are unnamed.
    static void SetLayerNames(std::vector<std::string> names);
    /// The layer with this name, or -1 (logged) when there is none.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" when it has none.
    static const std::string& LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing (logged).
    template <class... Names>
    static LayerMask LayerMaskOf(const Names&... names) {
        return (LayerMask{0} | ... | MaskOfName(std::string_view(names)));
    }
    static LayerMask MaskOfName(std::string_view name);
    /// Makes colliders on layers a and b pass through each other (or collide again).
    /// Existing colliders of the current scene follow at once.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that colliders on `layer` collide with (Box2D mask bits).
    static std::uint16_t CollisionMaskOf(int layer);
    /// Back to one layer, "Default", and a matrix where everything collides.
    static void ResetLayers();

    // queries on the current scene's world (none: nothing is hit)
    /// Every collider on the ray within `distance`, nearest first, at most out.size() of them.
    /// Triggers only when `hitTriggers`. A collider that contains the origin is hit at distance 0.
    /// Returns the number of hits written to `out`.
    static int RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                          std::span<RaycastHit> out, bool hitTriggers = false);
    /// The nearest hit (an empty hit when there is none).
    static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance,
                              LayerMask layerMask = AllLayers, bool hitTriggers = false);
    /// One collider overlapping the circle, or null.
    static Collider* OverlapCircle(Vec2 point, float radius, LayerMask layerMask = AllLayers,
                                   bool hitTriggers = false);
    /// Colliders overlapping the circle, each once, at most out.size(); returns how many.
    static int OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask,
                                std::span<Collider*> out, bool hitTriggers = false);
    /// Whether the two colliders touch as of the last physics step.
    static bool IsTouching(const Collider& a, const Collider& b);
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);

private:
    static std::vector<std::string>& Names();
    static std::array<std::uint16_t, MaxLayers>& Matrix();
};

}  // namespace engine
