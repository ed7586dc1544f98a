/*
 * Carries activity down the entity tree and works out world placement from local values. A change
 * of activity updates the cached state of the components, runs their hooks, then goes on to the
 * children. Placement changes take stamps from one shared counter, and a cached world pose is
 * reused until a newer stamp appears on the entity or an ancestor. Two further stamps tell the
 * physics sync about moves made by game code, and the simulation's own write-back puts them back
 * as they were.
 */
#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Shared by all entities so that a later change has a larger stamp than any earlier one. With
// separate counters, a parent going from 2 to 3 would stay hidden behind a child at 7 when the
// largest is taken.
std::uint64_t transformCounter = 0;
std::uint64_t watchedChange = 0;  // the last change to a watched entity (see WatchPlacement)
}

Entity::Entity(Scene& owner, std::string entityName) : scene(&owner), name(std::move(entityName)) {
    // Gives a stamp of at least 1, so worldPoseAt, which starts at 0, cannot match before a pose
    // has been worked out.
    Touch();
}

Entity::~Entity() = default;

void Entity::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActive();
}

void Entity::RefreshActive() {
    // Without a parent, an entity counts as active only once it is listed among the scene's roots.
    const bool should = activeSelf && (parent ? parent->activeInHierarchy : isRoot);
    if (should == activeInHierarchy) return;
    activeInHierarchy = should;
    // Every component's state first, so a hook reading a sibling sees the entity's new state.
    for (auto& c : components) c->RefreshActiveAndEnabled();
    // Index loops: a hook may add components or children while we walk them.
    if (should) {
        // A hook that flips the entity back runs a nested RefreshActive to its end; the loop
        // condition then drops the rest of this outdated pass.
        for (std::size_t i = 0; i < components.size() && activeInHierarchy; ++i)
            ActivateComponent(*components[i]);
    } else {
        for (std::size_t i = 0; i < components.size() && !activeInHierarchy; ++i)
            DeactivateComponent(*components[i]);
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive();
}

void Entity::ActivateComponent(Component& c) {
    if (c.destroying) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
    }
    // Tested after Awake, which may itself have disabled the component or deactivated the entity.
    if (c.enabled && activeInHierarchy && !c.enabledCalled) {
        c.enabledCalled = true;
        c.OnEnable();
        if (!c.started) scene->QueueStart(&c);
    }
}

void Entity::DeactivateComponent(Component& c) {
    if (c.enabledCalled) {
        c.enabledCalled = false;
        c.OnDisable();
    }
    // Runs even when OnEnable was never called, since a disabled component can host routines too.
    scene->routines.StopAll(&c);
}

void Entity::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before registration and the hooks, which may reach for the entity; in the component's
    // constructor it is still null.
    c->entity = this;
    components.push_back(std::move(component));
    ComponentsChanged();
    scene->Register(c);
    c->RefreshActiveAndEnabled();
    if (activeInHierarchy) ActivateComponent(*c);
}

void Entity::SetParent(Entity* newParent, bool keepWorldPlacement) {
    if (newParent == parent) return;
    // A cycle would keep the walks up the parents from ever ending.
    if (newParent && (newParent == this || newParent->IsDescendantOf(this))) {
        Log::Error("Cannot parent ", name, " under its own descendant ", newParent->name);
        return;
    }
    // Read before detaching, because these values depend on the old parent.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    scene->DetachFromParent(this);
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(this);
        // Keeps the rule that a watched entity's ancestors are watched, on which WatchPlacement's
        // early stop relies.
        if (placementWatched) newParent->WatchPlacement();
    } else {
        isRoot = true;
        scene->roots.push_back(this);
    }
    if (keepWorldPlacement) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // A world scale of 6 under a parent scaled by 2 becomes a local 3; a parent scale of zero
        // leaves the value undivided.
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    Touch();
    RefreshActive();
}

Entity* Entity::FindChild(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Entity* c : children) {
        if (c->name != head) continue;
        if (slash == std::string::npos) return c;
        // Siblings may share a name: when "a/b" fails under the first "a", the loop goes on to the
        // next one.
        if (Entity* deeper = c->FindChild(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Entity::IsDescendantOf(const Entity* other) const {
    for (const Entity* e = parent; e; e = e->parent)
        if (e == other) return true;
    return false;
}

Entity::Pose Entity::FreshWorldPose(std::uint64_t at) const {
    const Pose p = parent->WorldPose();
    // Scale, then rotate, then shift: under a parent at (10, 0), turned 90 degrees and scaled by
    // 2, local (1, 0) becomes (2, 0), then (0, 2), and lands at (10, 2).
    const Vec2 v = RotateDeg({localPosition.x * p.Scale.x, localPosition.y * p.Scale.y}, p.Rotation);
    worldPose = {{p.Position.x + v.x, p.Position.y + v.y, p.Position.z + localPosition.z * p.Scale.z},
                 p.Rotation + localRotation, Vec3::Scale(p.Scale, localScale)};
    worldPoseAt = at;
    return worldPose;
}

void Entity::SetPosition(Vec3 p) {
    if (!parent) {
        SetLocalPosition(p);
        return;
    }
    const Pose world = parent->WorldPose();
    const Vec3 pp = world.Position;
    const Vec3 ps = world.Scale;
    // Undoes FreshWorldPose in reverse order: shift back, rotate back, then divide by the scale.
    const Vec2 v = RotateDeg({p.x - pp.x, p.y - pp.y}, -world.Rotation);
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalPosition({div(v.x, ps.x), div(v.y, ps.y), div(p.z - pp.z, ps.z)});
}

void Entity::SetRotation(float deg) {
    SetLocalRotation(parent ? deg - parent->Rotation() : deg);
}

Vec2 Entity::TransformPoint(Vec2 local) const {
    const Vec3 s = LossyScale();
    const Vec2 v = RotateDeg({local.x * s.x, local.y * s.y}, Rotation());
    const Vec3 p = Position();
    return {p.x + v.x, p.y + v.y};
}

Vec2 Entity::InverseTransformPoint(Vec2 world) const {
    const Vec3 p = Position();
    const Vec3 s = LossyScale();
    const Vec2 v = RotateDeg({world.x - p.x, world.y - p.y}, -Rotation());
    return {s.x != 0 ? v.x / s.x : v.x, s.y != 0 ? v.y / s.y : v.y};
}

void Entity::Touch() {
    stamp = ++transformCounter;
    placed = stamp;
    if (placementWatched) watchedChange = stamp;
}

void Entity::NoteWatchedChange() {
    // Leaves the entity's own stamps alone, as a new layer does not make any cached pose stale.
    watchedChange = ++transformCounter;
}

std::uint64_t Entity::WatchedChangeStamp() {
    return watchedChange;
}

void Entity::WatchPlacement() {
    // A watched entity's ancestors are watched already: the walk stops at the first one.
    for (Entity* e = this; e && !e->placementWatched; e = e->parent) e->placementWatched = true;
}

void Entity::SetPlacementFromSimulation(Vec2 position, float rotation) {
    // Every moving body, every step: the same sums as SetPosition and SetRotation with the
    // world depth kept, over one reading of the parent's pose.
    const std::uint64_t kept = stamp;
    if (!parent) {
        localPosition = {position.x, position.y, localPosition.z};
        localRotation = rotation;
    } else {
        const Pose world = parent->WorldPose();
        const Vec3 pp = world.Position;
        const Vec3 ps = world.Scale;
        const float z = pp.z + localPosition.z * ps.z;  // the world depth, as WorldPose has it
        const Vec2 v = RotateDeg({position.x - pp.x, position.y - pp.y}, -world.Rotation);
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localPosition = {div(v.x, ps.x), div(v.y, ps.y), div(z - pp.z, ps.z)};
        localRotation = rotation - world.Rotation;
    }
    const std::uint64_t keptWatched = watchedChange;
    // Of the three values Touch moves, only placed keeps its new stamp: cached poses here and
    // below expire, while the physics sync sees no move by game code.
    Touch();
    stamp = kept;
    watchedChange = keptWatched;
}

void Entity::RenewTree() {
    Renew();
    for (auto& c : components) c->Renew();
    for (Entity* child : children) child->RenewTree();
}

}  // namespace engine
