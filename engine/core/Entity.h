#pragma once
// Entity: a named node of the scene with a transform, children and components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Template;

class Entity : public Object {
public:
    ~Entity() override;

    // identity
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    /// Physics and drawing layer (a named layer's index; see the physics layers).
    int Layer() const { return layer; }
    void SetLayer(int value) {
        layer = value;
        if (placementWatched) NoteWatchedChange();
    }
    Scene& GetScene() const { return *scene; }
    /// The template this entity was made from, if any ("instantiate this instance").
    Template* SourceTemplate() const { return sourceTemplate; }

    // activity
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    /// Renews this entity, its components and its whole subtree (Object::Renew): the pool
    /// calls it when an instance comes back, so nothing that held the last occupant reaches
    /// the next one.
    void RenewTree();

    // hierarchy
    Entity* Parent() const { return parent; }
    const std::vector<Entity*>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    /// Room for `count` children: hanging that many on it (pooled rows) allocates nothing.
    void ReserveChildren(std::size_t count) { children.reserve(count); }
    Entity* Child(std::size_t i) const { return children[i]; }
    /// Re-parents; keeps the world placement unless told otherwise. nullptr makes it a root.
    void SetParent(Entity* newParent, bool keepWorldPlacement = true);
    /// The child (or "a/b" descendant path) with this name, active or not.
    Entity* FindChild(const std::string& path) const;
    bool IsDescendantOf(const Entity* other) const;

    // transform: local values relative to the parent
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) {
        localPosition = p;
        Touch();
    }
    float LocalRotation() const { return localRotation; }  // degrees, counter-clockwise
    void SetLocalRotation(float deg) {
        localRotation = deg;
        Touch();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) {
        localScale = s;
        Touch();
    }
    // world values
    Vec3 Position() const { return parent ? WorldPose().Position : localPosition; }
    void SetPosition(Vec3 p);
    float Rotation() const { return parent ? WorldPose().Rotation : localRotation; }
    void SetRotation(float deg);
    /// Scale in the world (product of the local scales).
    Vec3 LossyScale() const { return parent ? WorldPose().Scale : localScale; }
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// Places the entity where the simulation moved it (world position in the plane, keeping
    /// its world depth, and rotation in degrees), leaving TransformStamp alone: the physics
    /// sync must not take its own write-back for a move made by game code.
    void SetPlacementFromSimulation(Vec2 position, float rotation);
    /// Changes whenever game code changes this entity's or an ancestor's placement (the physics
    /// sync reads it to push only what moved); the simulation's own write-back leaves it alone.
    std::uint64_t TransformStamp() const {
        std::uint64_t s = stamp;
        for (const Entity* e = parent; e; e = e->parent) s = e->stamp > s ? e->stamp : s;
        return s;
    }
    /// TransformStamp, given the parent's (which the caller read and knows to be current):
    /// for walks over siblings, which share all of their parents' part of it.
    std::uint64_t TransformStampUnder(std::uint64_t parentStamp) const {
        return stamp > parentStamp ? stamp : parentStamp;
    }

    /// Marks this entity and its ancestors as ones whose placement or layer the physics
    /// follows (a live collider's); they stay marked, and so do the parents they move under.
    void WatchPlacement();
    /// Changes whenever game code moves, re-parents or re-layers a watched entity (the
    /// simulation's write-back leaves it alone): while it reads the same, no collider's
    /// TransformStamp or layer has changed.
    static std::uint64_t WatchedChangeStamp();

    // components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Game code asks the same entity for the same kind frame after frame: the last answer
        // stands until a component is added, starts being destroyed or goes.
        if (lookupKind == &typeid(T)) return static_cast<T*>(lookupHit);
        T* found = nullptr;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying) {
                found = t;
                break;
            }
        lookupKind = &typeid(T);
        lookupHit = const_cast<void*>(static_cast<const void*>(found));
        return found;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying) out.push_back(t);
    }
    /// Depth first, this entity first; inactive entities only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Entity* c : children)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents(out);
        for (Entity* c : children) c->GetComponentsInChildren(out, includeInactive);
    }
    /// This entity, then its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const Entity* e = this; e; e = e->parent)
            if (T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(std::size_t i) const { return components[i].get(); }

private:
    /// The world placement in one walk up the parents (position, rotation, scale).
    struct Pose {
        Vec3 Position;
        float Rotation;
        Vec3 Scale;
    };
    /// Asked for many times a frame (renderers, physics, the camera) and changed far less
    /// often: the pose kept from the last time serves while the placement stamp reads the same.
    Pose WorldPose() const {
        if (!parent) return {localPosition, localRotation, localScale};
        const std::uint64_t at = PlacementStamp();
        return at == worldPoseAt ? worldPose : FreshWorldPose(at);
    }
    /// Works the pose out from the parent's and keeps it, as of placement stamp `at`.
    Pose FreshWorldPose(std::uint64_t at) const;
    /// Changes with every change to this entity's or an ancestor's placement, the simulation's
    /// write-back included: the world pose kept below is good while it reads the same.
    std::uint64_t PlacementStamp() const {
        std::uint64_t s = placed;
        for (const Entity* e = parent; e; e = e->parent) s = e->placed > s ? e->placed : s;
        return s;
    }

    friend class Scene;
    friend class Template;
    explicit Entity(Scene& owner, std::string entityName);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();
    void Touch();
    static void NoteWatchedChange();
    /// The component list or a component's destruction changed: GetComponent asks again.
    void ComponentsChanged() { lookupKind = nullptr; }
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    // The placement first: walks up the parents, the physics step's look at every collider's
    // entity and world placement reads touch these, many times a frame, so they share as few
    // cache lines as they can (the layer, the flags, the parent and the stamps one line).
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyQueued = false;
    bool isRoot = false;  // listed among the scene's roots
    Entity* parent = nullptr;
    std::uint64_t stamp = 0;
    std::uint64_t placed = 0;  // like stamp, but the simulation's write-back moves it too
    mutable std::uint64_t worldPoseAt = 0;  // the PlacementStamp worldPose was worked out at
    mutable Pose worldPose{};               // kept from the last WorldPose of a child entity
    Vec3 localPosition{};
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    bool placementWatched = false;  // see WatchPlacement
    Scene* scene;
    std::vector<Entity*> children;  // owned: freed by the scene
    std::vector<std::unique_ptr<Component>> components;
    Template* sourceTemplate = nullptr;
    std::string name;
    std::string tag = "Untagged";
    // GetComponent's last answer: the kind asked for and what was found (null included)
    mutable const std::type_info* lookupKind = nullptr;
    mutable void* lookupHit = nullptr;
};

}  // namespace engine
