#pragma once
// Scene: owns every entity, runs the frame, hosts routines and scheduled calls.
//
// Frame order (Frame()):
//   1. systems' PollInput            (touch list, key edges, mouse)
//   2. systems' DispatchUi           (presses, releases, clicks)
//   3. systems' StepPhysics          (fixed steps, then contact and trigger callbacks)
//   4. Start() of components activated since the last frame
//   5. Update() of active, enabled components, in creation order
//   6. due scheduled calls, then due routines (scaled, real-time, next-frame waits)
//   7. LateUpdate(), then systems' Render
//   8. end-of-frame routine waits, systems' EndFrame, deferred destruction
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/HookList.h"
#include "engine/core/Routine.h"
#include "engine/core/System.h"
#include "engine/core/Template.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene being run (the last one constructed and not yet destroyed).
    static Scene* Current() { return current; }
    /// True while the scene is being torn down (its entities' last hooks are running).
    bool Unloading() const { return unloading; }

    // entities
    /// A new entity under `parent` (a root when null). `active` false builds it switched off,
    /// so its components' settings can be filled in before they wake.
    Entity* CreateEntity(std::string name, Entity* parent = nullptr, bool active = true);
    /// Destroys the entity and its children at the end of the frame.
    void Destroy(Entity* entity);
    /// Destroys one component at the end of the frame.
    void Destroy(Component* component);
    /// The first active root-level or nested entity with this name.
    Entity* Find(const std::string& name) const;
    const std::vector<Entity*>& Roots() const { return roots; }

    // templates
    Template* RegisterTemplate(const std::string& path, Template::Builder builder);
    /// The template registered under this path, or null.
    Template* FindTemplate(const std::string& path) const;
    Entity* Instantiate(Template& tpl, Vec3 position = {}, float rotation = 0,
                        Entity* parent = nullptr);
    /// Instantiates the template an instance came from.
    Entity* Instantiate(const Entity& instance, Vec3 position, float rotation,
                        Entity* parent = nullptr);
    std::size_t TemplateCount() const { return templates.size(); }

    /// Any resource registered by path (sprites, sprite folders): typed look-up.
    template <class T>
    void RegisterResource(const std::string& path, T* resource) {
        resources[std::type_index(typeid(T))][path] = resource;
    }
    template <class T>
    T* LoadResource(const std::string& path) const {
        auto kind = resources.find(std::type_index(typeid(T)));
        if (kind == resources.end()) return nullptr;
        auto it = kind->second.find(path);
        return it == kind->second.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Every resource of kind T whose path lies in the folder (sorted by path).
    template <class T>
    std::vector<T*> LoadAllResources(const std::string& folder) const {
        std::vector<std::pair<std::string, T*>> found;
        auto kind = resources.find(std::type_index(typeid(T)));
        if (kind != resources.end()) {
            const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
            for (auto& [path, res] : kind->second)
                if (path.rfind(prefix, 0) == 0) found.emplace_back(path, static_cast<T*>(res));
        }
        std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<T*> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }

    // systems
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        systems.push_back(std::move(owned));
        for (auto& phase : phaseSystems) phase.push_back(raw);
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // the frame
    /// Runs one frame of `realSeconds` of real time (headless runs pass exactly 1/60).
    void Frame(double realSeconds);
    RoutineRunner& Routines() { return routines; }
    /// Hook for the app: called after phase 8 with the frame complete (dumps, screenshots).
    std::function<void()> AfterFrame;

    // the scheduler, used through Component
    int ScheduleCall(Component* owner, std::function<void()> fn, double delay, double repeat, int key);
    void CancelCalls(const Component* owner, bool anyKey, int key);
    bool HasCall(const Component* owner, int key) const;
    /// Calls waiting to run, cancelled ones not yet dropped included.
    std::size_t PendingCalls() const { return calls.size() + incoming.size(); }

private:
    friend class Entity;
    friend class Component;
    friend class Template;

    struct Call {
        Component* owner;
        std::function<void()> fn;
        double due;
        double repeat;
        int key;
        bool dead;
    };

    /// Runs one phase of every system that takes part in it, in the order they were added.
    void RunPhase(System::Phase phase, void (System::*call)(Scene&));
    void Register(Component* c);
    /// Puts the component on, or takes it off, the Update and LateUpdate lists after its
    /// started, active-and-enabled or own-hook state changed.
    void RefreshHooks(Component& c);
    void ForgetComponent(Component& c);
    void QueueStart(Component* c);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunCalls();
    void DestroyQueued();
    void DestroyNow(Entity* e);
    void DestroyComponentNow(Component* c);
    void FreeEntity(Entity* e);
    void RunDestroyHooks(Entity* e);
    void DetachFromParent(Entity* e);

    static inline Scene* current = nullptr;

    std::vector<Entity*> roots;
    std::unordered_map<Entity*, std::unique_ptr<Entity>> owned;  // every entity
    HookList updates;      // started, active and enabled components with an Update
    HookList lateUpdates;  // the same with a LateUpdate
    std::vector<Component*> pendingStart;
    std::vector<Handle<Entity>> destroyQueue;
    std::vector<Handle<Component>> componentDestroyQueue;
    // Scheduled calls in the order scheduled. Calls scheduled while RunCalls walks the list wait
    // in `incoming` and join it after the walk, so the walk never moves a call that is running;
    // both keep their storage, and spent calls are dropped in place, keeping the order.
    std::vector<Call> calls;
    std::vector<Call> incoming;
    bool runningCalls = false;
    double nextCallDue = 0;  // no live call is due before this: frames before it skip the queue
    std::vector<std::unique_ptr<System>> systems;
    // per phase, the systems not yet found to leave it alone
    std::array<std::vector<System*>, System::PhaseCount> phaseSystems;
    std::unordered_map<std::string, std::unique_ptr<Template>> templates;
    std::unordered_map<std::type_index, std::unordered_map<std::string, void*>> resources;
    Entity* templateRoot = nullptr;  // inactive home of every prototype
    RoutineRunner routines;
    std::uint64_t lastCreationOrder = 0;
    bool unloading = false;
    int lastCallId = 0;
};

}  // namespace engine
