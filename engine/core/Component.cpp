/*
 * Keeps three things in step: a component's cached active state, the pairing of OnEnable with
 * OnDisable, and its place on the scene's per-frame lists. Routines and scheduled calls go to the
 * scene with this component as their host, so those calls need it attached to an entity first.
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Scene& Component::GetScene() const { return entity->GetScene(); }

void Component::RefreshActiveAndEnabled() {
    const bool now = enabled && !destroying && entity && entity->ActiveInHierarchy();
    if (now == activeAndEnabled) return;
    activeAndEnabled = now;
    entity->GetScene().RefreshHooks(*this);
}

void Component::Update() {
    hasUpdate = false;
    if (entity) entity->GetScene().RefreshHooks(*this);
}

void Component::LateUpdate() {
    hasLateUpdate = false;
    if (entity) entity->GetScene().RefreshHooks(*this);
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    RefreshActiveAndEnabled();
    // On an inactive entity only the flag changes; Entity::ActivateComponent reads it later and
    // calls OnEnable then.
    if (!entity || !entity->ActiveInHierarchy() || destroying) return;
    if (value && !enabledCalled) {
        // Set before the hook runs, so an OnEnable that switches the component off again still
        // gets its matching OnDisable.
        enabledCalled = true;
        OnEnable();
        if (!started) GetScene().QueueStart(this);
    } else if (!value && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine on an inactive host would never be stopped by its deactivation.
    if (!entity || !entity->ActiveInHierarchy() || destroying) {
        Log::Error("Routine not started: ", entity ? entity->Name() : std::string("?"),
                   " is inactive");
        return {};
    }
    return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }

void Component::Schedule(std::function<void()> fn, float delay, float repeat, int key) {
    GetScene().ScheduleCall(this, std::move(fn), delay, repeat, key);
}

void Component::CancelScheduled() { GetScene().CancelCalls(this, true, 0); }

// Calls scheduled without a key carry key 0, so CancelScheduled(0) names just those, while the
// overload without arguments covers every key.
void Component::CancelScheduled(int key) { GetScene().CancelCalls(this, false, key); }

bool Component::IsScheduled(int key) const { return GetScene().HasCall(this, key); }

}  // namespace engine
