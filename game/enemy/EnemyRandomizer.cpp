#include "game/enemy/EnemyRandomizer.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/EnemyActor.h"
#include "game/persistence/Cacher.h"
#include "game/util/RandomUtil.h"
#include "game/world/Level.h"

namespace enemy {

void EnemyRandomizer::Awake() {
    if (Types.empty()) engine::Log::Error("Enemy randomizer types cannot be empty!");
}

void EnemyRandomizer::Start() {
    // The marker shows where it stands while a setup is drawn up; in play it is invisible.
    if (auto* sr = GetEntity().GetComponent<engine::SpriteRenderer>()) GetScene().Destroy(sr);
}

void EnemyRandomizer::OnEnable() {
    if (Types.empty() || !Cacher::Inst) return;
    // A marker that is never empty stays so even on the rarest draw.
    if (DisableChance > 0 && Zindles::RandomUtil::Chance(DisableChance)) return;
    const int level = Level::Inst ? Level::Inst->Current : 1;
    const int i = Pick(Zindles::RandomUtil::GetRandomIndex(Types), level);
    if (i < 0) return;
    engine::Template* kind = Types[static_cast<std::size_t>(i)];
    // A crowd past what the course was sized for would grow the pool for the rest of the run.
    if (MostOfAKind > 0 && !Cacher::Inst->HasRoomFor(kind, MostOfAKind)) return;
    engine::Entity& marker = GetEntity();
    Cacher::Inst->Reuse<MonoCache>(kind, marker.Position(),
                                   marker.Rotation(), marker.Parent());
}

int EnemyRandomizer::Pick(int drawn, int level) const {
    const int n = static_cast<int>(Types.size());
    if (n == 0 || drawn < 0 || drawn >= n) return -1;
    int i = drawn;
    do {
        if (Unlocked(static_cast<std::size_t>(i), level)) return i;
        i = (i + 1) % n;
    } while (i != drawn);
    return -1;
}

bool EnemyRandomizer::Unlocked(std::size_t i, int level) const {
    engine::Template* kind = Types[i];
    if (!kind) return false;  // a hole in the list never shows up
    if (IgnoreLevel) return true;
    const EnemyActor* actor = kind->Inspect<EnemyActor>();
    return actor && level >= actor->StartingLevel;
}

}  // namespace enemy
