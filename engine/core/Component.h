#pragma once
// Component: behaviour attached to an entity. The scene calls the lifecycle hooks below in the
// frame order documented in engine/core/README.md.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Entity;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    Entity& GetEntity() const { return *entity; }
    Entity* EntityPtr() const { return entity; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, not being destroyed, and on an entity that is active in the hierarchy. Kept up
    /// to date as those change (it is asked many times a frame).
    bool IsActiveAndEnabled() const { return activeAndEnabled; }
    /// Where the component stands in the scene's creation order (updates run in this order).
    std::uint64_t CreationOrder() const { return creationOrder; }

    // lifecycle: called by the scene, never by game code
    /// Once, when the entity is first active in the hierarchy (settings are already in place).
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before the first Update.
    virtual void Start() {}
    /// Every frame while active and enabled. A component that does not override it is called
    /// once: this default takes it off the scene's update list (so never call
    /// Component::Update() from an override).
    virtual void Update();
    /// Every frame after the routines, before rendering (cameras follow here). Left alone, it
    /// leaves the late-update list the same way as Update.
    virtual void LateUpdate();
    /// Each time it stops being active and enabled.
    virtual void OnDisable() {}
    /// Once, before the component is freed (only if Awake ran).
    virtual void OnDestroy() {}

    // contacts: delivered after the physics step that caused them
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // animation points: reached from the animation controller on this entity
    virtual void FrameAction(const std::string& arg) {}
    virtual void FrameAudio(const std::string& audio) {}

    // routines
    /// Starts a timed routine hosted by this component; its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // scheduled calls (scaled time; they survive deactivation and die with the component)
    /// Calls fn once after delay seconds, or every `repeat` seconds after that when repeat > 0.
    void Schedule(std::function<void()> fn, float delay, float repeat = 0, int key = 0);
    /// Cancels every scheduled call of this component.
    void CancelScheduled();
    /// Cancels the scheduled calls made with this key.
    void CancelScheduled(int key);
    bool IsScheduled(int key) const;

private:
    friend class Entity;
    friend class Scene;
    friend class RoutineRunner;
    /// Works IsActiveAndEnabled out again after one of its parts changed.
    void RefreshActiveAndEnabled();

    Entity* entity = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
    // Routines it hosts that have not ended: most components have none, and switching one of
    // those off need not look through every routine in the scene.
    mutable std::uint32_t routinesLive = 0;
    bool destroying = false;
    bool activeAndEnabled = false;
    // per-frame hooks: whether it may have its own, and whether it is on the scene's list
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool inUpdates = false;
    bool inLateUpdates = false;
    std::uint64_t creationOrder = 0;
};

}  // namespace engine
