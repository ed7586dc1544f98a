/*
 * Builds the whirlwind and the dark double as templates: each builder puts drawing components on a
 * bare entity, then hands them to the game component that needs them. Both are registered under
 * their type names, the same keys PreloadCourse looks up, so registration has to come before the
 * pool is filled.
 */
#include "content/MovesContent.h"

#include "content/Layers.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ShadowClone.h"
#include "game/combat/Tornado.h"
#include "game/persistence/MonoCache.h"

namespace content {

namespace {
constexpr const char* TornadoAnimation = "tornado";
// The whirlwind wraps the hero (drawn at 20): its bands are thin and see-through.
constexpr int WhirlwindSortingOrder = 22;
/// The double is the hero's own drawing, darkened to a violet shade and half seen through.
constexpr engine::Color CloneTint{0.42f, 0.22f, 0.72f, 0.62f};

void BuildWhirlwind(engine::Entity& root) {
    root.SetLayer(Layer::Effects);
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SortingOrder = WhirlwindSortingOrder;
    auto* animator = root.AddComponent<engine::Animator>();
    animator->Controller =
        root.GetScene().LoadResource<engine::AnimationController>(TornadoAnimation);
    MonoCache::AddTo<Tornado>(root)->Animator = animator;
}

void BuildShadowClone(engine::Entity& root) {
    root.SetLayer(Layer::Effects);
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    // Only the tint is set here; the renderer gets neither a sprite nor a sorting order from this
    // builder.
    sprite->Color = CloneTint;
    MonoCache::AddTo<ShadowClone>(root)->Sr = sprite;
}
}  // namespace

void RegisterMoveTemplates(engine::Scene& scene) {
    // This early load only reports a missing animation, since BuildWhirlwind loads it again for
    // itself. Registration goes ahead either way, so lookups by type name still find the template.
    if (!scene.LoadResource<engine::AnimationController>(TornadoAnimation))
        engine::Log::Error(Tornado::TypeName, ": no animation \"", TornadoAnimation,
                           "\"; the whirlwind will not show");
    scene.RegisterTemplate(Tornado::TypeName, BuildWhirlwind);
    scene.RegisterTemplate(ShadowClone::TypeName, BuildShadowClone);
}

}  // namespace content
