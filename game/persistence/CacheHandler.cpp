#include "game/persistence/CacheHandler.h"

#include "game/persistence/Cacher.h"
#include "game/persistence/MonoCache.h"

void CacheHandler::OnEnable() {
    if (Cachable) Cachable->Reusable = false;
}

void CacheHandler::OnDisable() {
    if (Cachable && Cacher::Inst) Cacher::Inst->OrphanedCache.push_back(Cachable);
}

void CacheHandler::OnDestroy() {
    if (Cachable && Cacher::Inst) Cacher::Inst->Purge(Cachable);
}
