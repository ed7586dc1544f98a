#include "game/persistence/Cacher.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/Random.h"

namespace {
// A setup's enemies and pickups, and the spores that split under their parent: up to their
// bound of 40 at once beside the rest.
constexpr std::size_t SpareChildren = 16 + 40;
}  // namespace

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
    return MakeInstance(tpl, list, position, rotation, parent);
}

MonoCache* Cacher::MakeInstance(engine::Template* tpl, std::vector<MonoCache*>& list,
                                engine::Vec3 position, float rotation, engine::Entity* parent) {
    engine::Entity* e = tpl->Instantiate(position, rotation, parent);
    // Play hangs more pooled things under a pooled one (a platform's setup, a setup's enemies
    // and pickups): room made now keeps that from growing the list of children mid-frame.
    e->ReserveChildren(e->ChildCount() + SpareChildren);
    auto* handler = e->GetComponent<CacheHandler>();
    if (!handler || !handler->Cachable) {
        engine::Log::Error("Cacher: template ", tpl->Path(), " has no CacheHandler");
        return nullptr;
    }
    list.push_back(handler->Cachable);
    return handler->Cachable;
}

void Cacher::Preload(engine::Template* tpl, int count) {
    if (!tpl) return;
    for (int i = 0; i < count; ++i) Preloads.push_back(tpl);
}

int Cacher::PreloadedCount(engine::Template* tpl) const {
    return static_cast<int>(std::count(Preloads.begin(), Preloads.end(), tpl));
}

bool Cacher::HasRoomFor(engine::Template* tpl, std::size_t most) const {
    const std::vector<MonoCache*>* list = InstancesOf(tpl);
    if (!list || list->size() < most) return true;
    return std::any_of(list->begin(), list->end(), [](const MonoCache* c) { return c->Reusable; });
}

void Cacher::TrimDown(int countToMaintain) {
    std::lock_guard guard(poolLock);
    for (auto& [tpl, list] : templateMap) {
        // What the course was sized for at start-up stays: trimming it would only have the
        // next play build it again.
        int surplus = static_cast<int>(list.size()) - std::max(countToMaintain, PreloadedCount(tpl));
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

namespace {
// The dice of the instances made ahead: each its own stream, none of them the course's.
constexpr std::uint64_t PreloadStream = 0x5eed'0000'0000ull;
}  // namespace

engine::Routine Cacher::Preloader() {
    co_await engine::EndOfFrame{};
    int madeThisFrame = 0;
    std::uint64_t madeInAll = 0;
    for (engine::Template* tpl : Preloads) {
        // Filled up to the count listed: a setup made ahead has already brought its crew.
        std::vector<MonoCache*>& list = templateMap[tpl];
        if (list.size() >= static_cast<std::size_t>(PreloadedCount(tpl))) continue;
        if (madeThisFrame == PreloadsPerFrame) {
            madeThisFrame = 0;
            co_await engine::NextFrame{};
            co_await engine::EndOfFrame{};
        }
        // Always a new instance, given back at once: the ones made in earlier frames are idle by
        // now and a Reuse would hand them out again. What it draws as it wakes (scenery, a
        // setup's crew) is not the course's: a seeded run plays the same with or without the
        // pool filled ahead.
        const engine::Random::Untouched dice(PreloadStream + madeInAll++);
        std::lock_guard guard(poolLock);
        if (MonoCache* cache = MakeInstance(tpl, templateMap[tpl], {}, 0, nullptr)) cache->Disable();
        ++madeThisFrame;
    }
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

std::pair<engine::Template*, std::size_t> Cacher::LargestTemplate() const {
    std::pair<engine::Template*, std::size_t> most{nullptr, 0};
    for (const auto& [tpl, list] : templateMap)
        if (list.size() > most.second) most = {tpl, list.size()};
    return most;
}
