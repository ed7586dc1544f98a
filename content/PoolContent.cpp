#include "content/PoolContent.h"

#include "content/EnemyContent.h"
#include "content/ProjectileContent.h"
#include "content/WorldContent.h"
#include "engine/core/Scene.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/DamageSing.h"
#include "game/combat/RayBlaster.h"
#include "game/combat/ShadowClone.h"
#include "game/combat/Tornado.h"
#include "game/persistence/Cacher.h"
#include "game/ui/FloatingText.h"

namespace content {

namespace {

// The short-lived ones have no hard bound; these sit at about twice the most seen at once over
// two hours of killing on each of several seeds, and over six hours of the autoplay player,
// whose dash chains leave three ray blasts and its combos five floating texts out at once now
// and then (see the bench notes).
struct Effect {
    const char* Path;
    int Count;
};
constexpr Effect Effects[] = {
    {HeroKunaiPath, 16},  {EnemyKunaiPath, 8},     {DamageSing::TypeName, 32},
    {FloatingText::TypeName, 8}, {RayBlaster::TypeName, 4},
    // A dive sets off one disc a firefly (three with the skill, more with cages freed), and a
    // bomb or a firefly's revenge may go off beside them.
    {BombBlaster::TypeName, 6},
    // One whirlwind and one double are ever out at once.
    {Tornado::TypeName, 1}, {ShadowClone::TypeName, 2},
};

}  // namespace

void PreloadCourse(engine::Scene& scene, Cacher& pool) {
    PreloadPlatforms(scene, pool);
    PreloadEnemies(scene, pool);
    for (const Effect& e : Effects) pool.Preload(scene.FindTemplate(e.Path), e.Count);
}

}  // namespace content
