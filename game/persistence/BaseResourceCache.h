#pragma once
// BaseResourceCache<T>: a pooled kind that finds its own template under its class name
// (T::TypeName) and is handed out by the pool.
#include <string>

#include "engine/core/Scene.h"
#include "game/persistence/Cacher.h"
#include "game/persistence/MonoCache.h"

template <class T>
class BaseResourceCache : public MonoCache {
public:
    static engine::Template* GetTemplate() {
        if (!slot) {
            if (engine::Scene* scene = engine::Scene::Current())
                slot = scene->FindTemplate(std::string(T::TypeName));
        }
        return slot.Get();
    }
    /// Requires the pool.
    static T* Create() { return Cacher::Inst->Reuse<T>(GetTemplate(), nullptr); }
    static T* Create(engine::Entity* parent) { return Cacher::Inst->Reuse<T>(GetTemplate(), parent); }

private:
    static inline engine::Handle<engine::Template> slot;
};
