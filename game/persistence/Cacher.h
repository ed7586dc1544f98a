#pragma once
// Cacher: the one pool of entity instances. Platforms, enemies, projectiles, blasts and texts
// are handed out from here instead of being made and destroyed during play.
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/MonoSingleton.h"
#include "game/persistence/CacheHandler.h"
#include "game/persistence/MonoCache.h"

class Cacher : public MonoSingleton<Cacher> {
public:
    /// Templates of which one instance is made at start-up; a template listed n times gets n,
    /// and the trim between plays never takes it below n.
    std::vector<engine::Template*> Preloads;
    /// Instances the preloader makes in one frame, so that filling the pool never stalls one.
    static constexpr int PreloadsPerFrame = 8;
    /// Instances deactivated since the last frame update.
    std::vector<MonoCache*> OrphanedCache;

    Cacher();

    /// An active instance of the template at the origin under `parent`.
    template <class T>
    T* Reuse(engine::Template* tpl, engine::Entity* parent = nullptr) {
        return Reuse<T>(tpl, {}, 0, parent);
    }
    /// An active instance of the template placed at the world position and rotation.
    template <class T>
    T* Reuse(engine::Template* tpl, engine::Vec3 position, float rotation, engine::Entity* parent) {
        return dynamic_cast<T*>(ReuseCache(tpl, position, rotation, parent));
    }
    /// The same, with the template named by one of its instances or its prototype's component.
    template <class T>
    T* Reuse(const T* templateComponent, engine::Vec3 position, float rotation,
             engine::Entity* parent) {
        return Reuse<T>(TemplateOf(templateComponent), position, rotation, parent);
    }
    template <class T>
    T* Reuse(const T* templateComponent, engine::Entity* parent = nullptr) {
        return Reuse<T>(TemplateOf(templateComponent), {}, 0, parent);
    }

    MonoCache* ReuseCache(engine::Template* tpl, engine::Vec3 position, float rotation,
                          engine::Entity* parent);
    /// Lists `count` more instances of the template to make at start-up.
    void Preload(engine::Template* tpl, int count);
    /// Destroys idle instances of every template that has more than `countToMaintain` (or more
    /// than it was preloaded with).
    void TrimDown(int countToMaintain);
    /// A Reuse of the template would hand out an idle instance or make one without the
    /// template's instances passing `most`.
    bool HasRoomFor(engine::Template* tpl, std::size_t most) const;
    /// Forgets an instance (it is being destroyed).
    void Purge(MonoCache* key);

    // state dump
    std::size_t TemplateCount() const { return templateMap.size(); }
    std::size_t InstanceCount() const;
    std::size_t IdleCount() const;
    const std::vector<MonoCache*>* InstancesOf(engine::Template* tpl) const;
    /// The template with the most instances and how many (null and 0 for an empty pool).
    std::pair<engine::Template*, std::size_t> LargestTemplate() const;

    void Start() override;
    void Update() override;

private:
    static engine::Template* TemplateOf(const engine::Component* c) {
        return c ? c->GetEntity().SourceTemplate() : nullptr;
    }
    engine::Routine Preloader();
    int PreloadedCount(engine::Template* tpl) const;
    MonoCache* MakeInstance(engine::Template* tpl, std::vector<MonoCache*>& list,
                            engine::Vec3 position, float rotation, engine::Entity* parent);

    std::unordered_map<engine::Template*, std::vector<MonoCache*>> templateMap;
    std::recursive_mutex poolLock;  // held like the pool's own monitor; re-entrant for Purge
};
