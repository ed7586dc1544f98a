#include "game/persistence/CacheHandler.h"

#include "game/persistence/Cacher.h"
#include "game/persistence/MonoCache.h"

void CacheHandler::OnEnable() {
    if (Cachable) Cachable->Reusable = false;
}

void CacheHandler::OnDisable() {
    // Whoever still holds this instance (a dash mid-strike, a charging firefly) held the
    // occupant that just left; the next one handed out must not take its blows.
    GetEntity().RenewTree();
    if (Cachable && Cacher::Inst) Cacher::Inst->OrphanedCache.push_back(Cachable);
}

void CacheHandler::OnDestroy() {
    if (Cachable && Cacher::Inst) Cacher::Inst->Purge(Cachable);
}
