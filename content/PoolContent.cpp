#include "content/PoolContent.h"

#include "content/EnemyContent.h"
#include "content/ProjectileContent.h"
#include "content/WorldContent.h"
#include "engine/core/Scene.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/DamageSing.h"
#include "game/combat/RayBlaster.h"
#include "game/persistence/Cacher.h"
#include "game/ui/FloatingText.h"

namespace content {

namespace {

// The short-lived ones have no hard bound; these sit at about twice the most seen at once over
// two hours of killing on each of several seeds (see the bench notes).
struct Effect {
    const char* Path;
    int Count;
};
constexpr Effect Effects[] = {
    {HeroKunaiPath, 16},  {EnemyKunaiPath, 8},     {DamageSing::TypeName, 8},
    {FloatingText::TypeName, 4}, {RayBlaster::TypeName, 2}, {BombBlaster::TypeName, 2},
};

}  // namespace

void PreloadCourse(engine::Scene& scene, Cacher& pool) {
    PreloadPlatforms(scene, pool);
    PreloadEnemies(scene, pool);
    for (const Effect& e : Effects) pool.Preload(scene.FindTemplate(e.Path), e.Count);
}

}  // namespace content
