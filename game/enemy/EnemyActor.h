#pragma once
// EnemyActor: what a dash, a blast or a firefly can strike: enemies, spores and cages.
#include "game/core/ActorState.h"
#include "game/core/IActor.h"
#include "game/core/IStateMachine.h"
#include "game/persistence/MonoCache.h"

class EnemyActor : public MonoCache, public IActor, public IStateMachine {
public:
    /// The first level from which the randomizer may place this kind.
    int StartingLevel = 1;
};
