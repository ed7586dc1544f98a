/*
 * Runs a scene's frame and manages the lifetime of its entities, components, templates and
 * systems. Frame advances the clock, then takes systems, starts, updates, scheduled calls and
 * routines through a fixed order; what Destroy queued on the way is freed near its end. Components
 * join the update lists through RefreshHooks once started and active, and ForgetComponent takes
 * them off before they are freed. Hooks may add work to a list being walked, so loops go by index
 * or park new entries in a second list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneReset.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Seconds added to the clock when testing due times, so rounding does not cost a call a frame: at
// 0.5 s, a call due at 0.50000005 s still runs.
constexpr double TimeSlack = 1e-7;
}

Scene::Scene() {
    current = this;
    Time::Reset();
    SceneReset::RunAll();
    updates.Reserve(1024);
    lateUpdates.Reserve(256);
    pendingStart.reserve(256);
    calls.reserve(256);
    incoming.reserve(64);
    destroyQueue.reserve(64);
    // The home of every prototype: never active, not a root, invisible to Find.
    auto home = std::unique_ptr<Entity>(new Entity(*this, "[templates]"));
    templateRoot = home.get();
    templateRoot->activeSelf = false;
    // Owned by the map but absent from roots, so the destructor has to destroy it in a step of its
    // own.
    owned.emplace(templateRoot, std::move(home));
}

Scene::~Scene() {
    // Entities go first, while the systems their components talk to still exist. Every
    // component hears OnDisable and OnDestroy before anything is freed, so a hook may still
    // touch the other parts of the scene it knew.
    unloading = true;
    // All trees are switched off before the first OnDestroy runs. The size is read again each
    // turn, so a root added by a hook is visited too.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        roots[i]->activeSelf = false;
        roots[i]->RefreshActive();
    }
    for (std::size_t i = 0; i < roots.size(); ++i) RunDestroyHooks(roots[i]);
    RunDestroyHooks(templateRoot);
    while (!roots.empty()) DestroyNow(roots.back());
    DestroyNow(templateRoot);
    calls.clear();
    incoming.clear();
    templates.clear();
    for (auto& phase : phaseSystems) phase.clear();
    systems.clear();
    // A scene constructed later has already taken this pointer over, and must keep it.
    if (current == this) current = nullptr;
}

Entity* Scene::CreateEntity(std::string name, Entity* parent, bool active) {
    auto e = std::unique_ptr<Entity>(new Entity(*this, std::move(name)));
    Entity* raw = e.get();
    owned.emplace(raw, std::move(e));
    raw->activeSelf = active;
    if (parent) {
        raw->parent = parent;
        parent->children.push_back(raw);
    } else {
        raw->isRoot = true;
        roots.push_back(raw);
    }
    raw->RefreshActive();
    return raw;
}

void Scene::Destroy(Entity* entity) {
    if (!entity || entity->destroyQueued || entity == templateRoot) return;
    // The flag keeps an entity to one queue entry however often it is destroyed.
    entity->destroyQueued = true;
    destroyQueue.emplace_back(entity);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroying) return;
    componentDestroyQueue.emplace_back(component);
}

Entity* Scene::Find(const std::string& name) const {
    // Depth first, with siblings pushed in reverse so they pop in order: roots A (children B, C)
    // and D are visited as A, B, C, D. An inactive entity hides its whole subtree.
    std::vector<const Entity*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const Entity* e = stack.back();
        stack.pop_back();
        if (!e->activeInHierarchy) continue;
        if (e->name == name) return const_cast<Entity*>(e);
        for (auto it = e->children.rbegin(); it != e->children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// ---- templates -----------------------------------------------------------------------------

Template* Scene::RegisterTemplate(const std::string& path, Template::Builder builder) {
    auto tpl = std::unique_ptr<Template>(new Template(*this, path, std::move(builder)));
    Template* raw = tpl.get();
    // Registering a path again frees the template stored there, so pointers to the earlier one
    // must not be used afterwards.
    templates[path] = std::move(tpl);
    return raw;
}

Template* Scene::FindTemplate(const std::string& path) const {
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second.get();
}

Entity* Scene::Instantiate(Template& tpl, Vec3 position, float rotation, Entity* parent) {
    return tpl.Instantiate(position, rotation, parent);
}

Entity* Scene::Instantiate(const Entity& instance, Vec3 position, float rotation, Entity* parent) {
    if (!instance.sourceTemplate) {
        Log::Error("Cannot instantiate ", instance.name, ": it was not made from a template");
        return nullptr;
    }
    // Builds afresh from the template; changes made to the instance since are not copied.
    return instance.sourceTemplate->Instantiate(position, rotation, parent);
}

// ---- components ----------------------------------------------------------------------------

void Scene::Register(Component* c) { c->creationOrder = ++lastCreationOrder; }

void Scene::RefreshHooks(Component& c) {
    // Each flag mirrors membership of its list, so Insert and Remove run only on a real change and
    // repeated calls do no harm.
    const bool runs = c.started && c.activeAndEnabled;
    if (const bool want = runs && c.hasUpdate; want != c.inUpdates) {
        c.inUpdates = want;
        want ? updates.Insert(&c) : updates.Remove(&c);
    }
    if (const bool want = runs && c.hasLateUpdate; want != c.inLateUpdates) {
        c.inLateUpdates = want;
        want ? lateUpdates.Insert(&c) : lateUpdates.Remove(&c);
    }
}

void Scene::ForgetComponent(Component& c) {
    // Nulled rather than erased, so the positions RunStarts walks by do not shift; it skips the
    // nulls.
    if (c.startQueued)
        std::replace(pendingStart.begin(), pendingStart.end(), &c, static_cast<Component*>(nullptr));
    if (c.inUpdates) updates.Remove(&c);
    if (c.inLateUpdates) lateUpdates.Remove(&c);
    c.inUpdates = c.inLateUpdates = false;
}

void Scene::QueueStart(Component* c) {
    if (c->startQueued || c->started) return;
    c->startQueued = true;
    pendingStart.push_back(c);
}

void Scene::RunStarts() {
    // Index loop: a Start may activate more components, which start in this same phase.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        if (!c) continue;
        // Cleared even when the component is inactive at its turn: it is dropped from this list,
        // unstarted, and can be queued again.
        c->startQueued = false;
        if (!c->started && c->IsActiveAndEnabled()) {
            // Set before Start runs, so the component is already on its update lists when
            // RunUpdates follows in the same frame.
            c->started = true;
            RefreshHooks(*c);
            c->Start();
        }
    }
    pendingStart.clear();
}

void Scene::RunUpdates() {
    updates.Run([](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
    lateUpdates.Run([](Component& c) { c.LateUpdate(); });
}

// ---- scheduled calls -----------------------------------------------------------------------

int Scene::ScheduleCall(Component* owner, std::function<void()> fn, double delay, double repeat,
                        int key) {
    const double due = Time::NowPrecise() + delay;
    (runningCalls ? incoming : calls).push_back(Call{owner, std::move(fn), due, repeat, key, false});
    // Keeps the early return in RunCalls valid: without it a new call could be overlooked until an
    // older one came due.
    nextCallDue = std::min(nextCallDue, due);
    return ++lastCallId;
}

// Only marks the calls, since a running function may cancel its own call and erasing would destroy
// it mid-run. RunCalls drops the marked ones after its walk.
void Scene::CancelCalls(const Component* owner, bool anyKey, int key) {
    for (std::vector<Call>* list : {&calls, &incoming})
        for (auto& c : *list)
            if (!c.dead && c.owner == owner && (anyKey || c.key == key)) c.dead = true;
}

// A one-shot call is marked dead before it runs, so its own function gets false for its key unless
// it schedules again; a repeating call still counts while running.
bool Scene::HasCall(const Component* owner, int key) const {
    for (const std::vector<Call>* list : {&calls, &incoming})
        for (auto& c : *list)
            if (!c.dead && c.owner == owner && c.key == key) return true;
    return false;
}

void Scene::RunCalls() {
    const double now = Time::NowPrecise() + TimeSlack;
    if (now < nextCallDue) return;
    // Calls scheduled while these run lower it again through ScheduleCall.
    nextCallDue = std::numeric_limits<double>::infinity();
    runningCalls = true;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        Call& c = calls[i];  // stays put: what a call schedules waits in `incoming`
        if (c.dead) continue;
        if (now < c.due) {
            nextCallDue = std::min(nextCallDue, c.due);
            continue;
        }
        if (c.repeat > 0) {
            // Stepped from the old due time, not from now, so lateness does not add up. With
            // repeat 0.5, a call due at 1.0 but run at 1.01 is next due at 1.5.
            c.due += c.repeat;
            // For example, due 1 and repeat 0.5 at time 10: 1.5 lies before 9.5, so due becomes 10
            // and one more run follows in the next pass, instead of one per missed interval.
            if (c.due < now - c.repeat) c.due = now;  // after a long stall, do not burst
            nextCallDue = std::min(nextCallDue, c.due);
            c.fn();
        } else {
            c.dead = true;
            c.fn();
        }
    }
    runningCalls = false;
    // Spent and cancelled calls go wherever they are, the rest keep their order; the list keeps
    // its storage, so a steady schedule allocates nothing.
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const Call& c) { return c.dead; }),
                calls.end());
    // Joined only now, so a call scheduled from inside another waits for the next RunCalls, even
    // with zero delay.
    for (Call& c : incoming) calls.push_back(std::move(c));
    incoming.clear();
}

// ---- the frame -----------------------------------------------------------------------------

void Scene::RunPhase(System::Phase phase, void (System::*call)(Scene&)) {
    auto& list = phaseSystems[static_cast<std::size_t>(phase)];
    bool left = false;
    // Index loop: a system may (though it should not) add another while the phase runs.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Copied out, because a system added during the call may reallocate the list.
        System* s = list[i];
        (s->*call)(*this);
        left = left || !s->Runs(phase);
    }
    // Erased after the walk so that no system is skipped by a shifting index.
    if (left) std::erase_if(list, [phase](const System* s) { return !s->Runs(phase); });
}

void Scene::Frame(double realSeconds) {
    Time::Advance(realSeconds);
    RunPhase(System::Phase::PollInput, &System::PollInput);
    RunPhase(System::Phase::DispatchUi, &System::DispatchUi);
    RunPhase(System::Phase::StepPhysics, &System::StepPhysics);
    RunStarts();
    RunUpdates();
    RunCalls();
    routines.Update();
    RunLateUpdates();
    RunPhase(System::Phase::Render, &System::Render);
    routines.EndOfFrame();
    RunPhase(System::Phase::EndFrame, &System::EndFrame);
    DestroyQueued();
    // An empty std::function throws when called, hence the test.
    if (AfterFrame) AfterFrame();
}

// ---- destruction ---------------------------------------------------------------------------

void Scene::DestroyQueued() {
    // OnDestroy may destroy more: keep going until the queues are empty.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        // Components go before entities, so one queued along with its entity is handled here
        // first.
        for (std::size_t i = 0; i < componentDestroyQueue.size(); ++i)
            if (Component* c = componentDestroyQueue[i].Get()) DestroyComponentNow(c);
        componentDestroyQueue.clear();
        // An entry may already have been freed along with its parent; its handle then gives null.
        for (std::size_t i = 0; i < destroyQueue.size(); ++i)
            if (Entity* e = destroyQueue[i].Get()) DestroyNow(e);
        destroyQueue.clear();
    }
}

void Scene::DetachFromParent(Entity* e) {
    // The template root is neither a child nor a root, so it passes through unchanged.
    if (e->parent) {
        std::erase(e->parent->children, e);
        e->parent = nullptr;
    } else if (e->isRoot) {
        std::erase(roots, e);
        e->isRoot = false;
    }
}

void Scene::DestroyNow(Entity* e) {
    // Switch the tree off first so every component sees OnDisable, then OnDestroy.
    e->destroyQueued = true;
    if (e->activeInHierarchy) {
        e->activeSelf = false;
        e->RefreshActive();
    }
    RunDestroyHooks(e);
    // Unlinked only after the hooks, so an OnDestroy can still follow the parent link.
    DetachFromParent(e);
    FreeEntity(e);
}

void Scene::RunDestroyHooks(Entity* e) {
    for (std::size_t i = 0; i < e->components.size(); ++i) {
        Component* c = e->components[i].get();
        if (c->destroying) continue;
        // Set before any hook, so a later visit from DestroyNow or FreeEntity skips this component
        // and OnDestroy runs once.
        c->destroying = true;
        e->ComponentsChanged();
        c->RefreshActiveAndEnabled();
        routines.StopAll(c);
        CancelCalls(c, true, 0);
        // A component that never woke, as in a tree that was never active, gets no OnDestroy.
        if (c->awoken) c->OnDestroy();
    }
    for (std::size_t i = 0; i < e->children.size(); ++i) RunDestroyHooks(e->children[i]);
}

void Scene::FreeEntity(Entity* e) {
    while (!e->children.empty()) {
        Entity* child = e->children.back();
        e->children.pop_back();
        child->parent = nullptr;
        FreeEntity(child);
    }
    RunDestroyHooks(e);  // nothing left to call when the tree's hooks already ran
    // The update and start lists hold raw pointers, so they must let go before the components are
    // freed.
    for (auto& c : e->components) ForgetComponent(*c);
    e->components.clear();
    e->ComponentsChanged();
    // Frees the entity itself; the pointer is dead from here on.
    owned.erase(e);
}

void Scene::DestroyComponentNow(Component* c) {
    Entity* e = c->entity;
    if (c->enabledCalled) {
        // Lowered before the hook, so code that checks it from then on does not deliver OnDisable
        // twice.
        c->enabledCalled = false;
        c->OnDisable();
    }
    c->destroying = true;
    e->ComponentsChanged();
    c->RefreshActiveAndEnabled();
    routines.StopAll(c);
    CancelCalls(c, true, 0);
    if (c->awoken) c->OnDestroy();
    ForgetComponent(*c);
    // Frees the component, which is why its entity was read at the top.
    std::erase_if(e->components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    e->ComponentsChanged();
}

}  // namespace engine
