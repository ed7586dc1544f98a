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
    /// Enabled and on an entity that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // lifecycle: called by the scene, never by game code
    /// Once, when the entity is first active in the hierarchy (settings are already in place).
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before the first Update.
    virtual void Start() {}
    /// Every frame while active and enabled.
    virtual void Update() {}
    /// Every frame after the routines, before rendering (cameras follow here).
    virtual void LateUpdate() {}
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
    Entity* entity = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool destroying = false;
    std::uint32_t sceneSlot = 0;
};

}  // namespace engine
