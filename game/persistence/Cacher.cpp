#include "game/persistence/Cacher.h"

#include <algorithm>

#include "engine/core/Scene.h"

Cacher::Cacher() { OrphanedCache.reserve(64); }

MonoCache* Cacher::ReuseCache(engine::Template* tpl, engine::Vec3 position, float rotation,
                              engine::Entity* parent) {
    if (!tpl) {
        engine::Log::Error("Cacher: no template to reuse");
        return nullptr;
    }
    std::lock_guard guard(poolLock);
    auto& list = templateMap[tpl];
    for (MonoCache* cache : list) {
        if (!cache->Reusable) continue;
        engine::Entity& e = cache->GetEntity();
        e.SetParent(parent, true);
        e.SetPosition(position);
        e.SetRotation(rotation);
        e.SetActive(true);  // its CacheHandler clears Reusable
        return cache;
    }
    engine::Entity* e = tpl->Instantiate(position, rotation, parent);
    auto* handler = e->GetComponent<CacheHandler>();
    if (!handler || !handler->Cachable) {
        engine::Log::Error("Cacher: template ", tpl->Path(), " has no CacheHandler");
        return nullptr;
    }
    list.push_back(handler->Cachable);
    return handler->Cachable;
}

void Cacher::TrimDown(int countToMaintain) {
    std::lock_guard guard(poolLock);
    for (auto& [tpl, list] : templateMap) {
        int surplus = static_cast<int>(list.size()) - countToMaintain;
        for (std::size_t i = 0; i < list.size() && surplus > 0; ++i) {
            MonoCache* cache = list[i];
            if (!cache->Reusable) continue;
            // Destruction waits for the end of the frame; until then nobody may take it.
            cache->Reusable = false;
            GetScene().Destroy(cache->EntityPtr());
            --surplus;
        }
    }
}

void Cacher::Purge(MonoCache* key) {
    std::lock_guard guard(poolLock);
    std::erase(OrphanedCache, key);
    for (auto& [tpl, list] : templateMap) {
        auto it = std::find(list.begin(), list.end(), key);
        if (it != list.end()) {
            list.erase(it);
            break;
        }
    }
}

void Cacher::Start() { StartRoutine(Preloader()); }

engine::Routine Cacher::Preloader() {
    co_await engine::EndOfFrame{};
    for (engine::Template* tpl : Preloads)
        if (MonoCache* cache = ReuseCache(tpl, {}, 0, nullptr)) cache->Disable();
    co_await engine::NextFrame{};
}

void Cacher::Update() {
    if (OrphanedCache.empty()) return;
    // Index loop: disabling an orphan whose parent went inactive reports nothing new,
    // but a hook could still append.
    for (std::size_t i = 0; i < OrphanedCache.size(); ++i) {
        MonoCache* orphan = OrphanedCache[i];
        engine::Entity& e = orphan->GetEntity();
        if (e.ActiveSelf()) orphan->Disable();
        e.SetParent(EntityPtr(), true);
        orphan->Reusable = true;
    }
    OrphanedCache.clear();
}

std::size_t Cacher::InstanceCount() const {
    std::size_t n = 0;
    for (auto& [tpl, list] : templateMap) n += list.size();
    return n;
}

std::size_t Cacher::IdleCount() const {
    std::size_t n = 0;
    for (auto& [tpl, list] : templateMap)
        for (MonoCache* c : list) n += c->Reusable ? 1 : 0;
    return n;
}

const std::vector<MonoCache*>* Cacher::InstancesOf(engine::Template* tpl) const {
    auto it = templateMap.find(tpl);
    return it == templateMap.end() ? nullptr : &it->second;
}
