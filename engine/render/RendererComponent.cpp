/*
 * Keeps a list of all living renderer components, from which the renderer picks what to draw, and
 * supplies the draw order and the geometry helpers. Each component stores its own index in the
 * list, so it can leave without a search.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace engine {

std::vector<RendererComponent*>& RendererComponent::Registry() {
    static std::vector<RendererComponent*> all = [] {
        std::vector<RendererComponent*> v;
        v.reserve(1024);
        return v;
    }();
    return all;
}

// Registered from construction to destruction rather than on enable, so no lifecycle order can
// leave a dangling entry; the renderer filters by activity when it draws.
RendererComponent::RendererComponent() {
    auto& all = Registry();
    registryIndex = all.size();
    all.push_back(this);
}

// The last entry moves into the freed slot: removing A from A, B, C leaves C, B. List order
// therefore means nothing, and drawing relies on DrawsBefore.
RendererComponent::~RendererComponent() {
    auto& all = Registry();
    RendererComponent* last = all.back();
    all[registryIndex] = last;
    last->registryIndex = registryIndex;
    all.pop_back();
}

bool RendererComponent::DrawsBefore(const RendererComponent* a, const RendererComponent* b) {
    if (a->SortingLayer != b->SortingLayer) return a->SortingLayer < b->SortingLayer;
    if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
    // The id settles ties, since std::sort does not keep equal elements in order.
    return a->InstanceId() < b->InstanceId();
}

void RendererComponent::PlaceInWorld(const Entity& entity, std::array<Vec2, 4>& points) {
    const Vec3 scale = entity.LossyScale();
    const float rotation = entity.Rotation();
    const Vec2 origin = entity.Position().xy();
    // Scale comes before rotation, so it acts along the entity's own axes.
    for (Vec2& p : points) p = origin + RotateDeg({p.x * scale.x, p.y * scale.y}, rotation);
}

WorldRect RendererComponent::BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    WorldRect box{points.front(), points.front()};
    for (Vec2 p : points) {
        box.Min = {std::min(box.Min.x, p.x), std::min(box.Min.y, p.y)};
        box.Max = {std::max(box.Max.x, p.x), std::max(box.Max.y, p.y)};
    }
    return box;
}

}  // namespace engine
