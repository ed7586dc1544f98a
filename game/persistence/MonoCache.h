#pragma once
// MonoCache: the base of every pooled kind. Game code gives an instance back by deactivating
// it (Disable); the pool makes it idle again on its next frame.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

class MonoCache : public engine::Component {
public:
    /// True while the instance sits idle in the pool and may be handed out.
    bool Reusable = false;

    /// Gives the instance back to the pool.
    void Disable() { GetEntity().SetActive(false); }

    /// Adds a pooled component of kind T and the CacheHandler that reports it to the pool,
    /// so that every instance built from a template carries the pair.
    template <class T, class... Args>
    static T* AddTo(engine::Entity& entity, Args&&... args);
};

#include "game/persistence/CacheHandler.h"

template <class T, class... Args>
T* MonoCache::AddTo(engine::Entity& entity, Args&&... args) {
    T* cache = entity.AddComponent<T>(std::forward<Args>(args)...);
    auto* handler = entity.GetComponent<CacheHandler>();
    if (!handler) handler = entity.AddComponent<CacheHandler>();
    handler->Cachable = cache;
    return cache;
}
