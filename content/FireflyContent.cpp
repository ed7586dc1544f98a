/*
 * Registers the template for one firefly: a tinted sprite on the effects layer, and the Firefly
 * component that is handed that sprite's renderer. The sprite is loaded once at registration, so a
 * missing drawing is logged by name while the scene is still being set up.
 */
#include "content/FireflyContent.h"

#include "content/Layers.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fireflies/Firefly.h"

namespace content {

namespace {
constexpr const char* FireflySprite = "firefly/firefly";
/// A faint warm tint over the drawing, so the swarm reads against the dusk sky.
constexpr engine::Color FireflyTint{1, 1, 0.92f, 1};
}  // namespace

void RegisterFireflyTemplates(engine::Scene& scene) {
    if (!scene.LoadResource<engine::Sprite>(FireflySprite))
        engine::Log::Fatal("Firefly: no sprite \"", FireflySprite, "\"; fireflies will not show");

    scene.RegisterTemplate(Firefly::TypeName, [](engine::Entity& root) {
        root.SetLayer(Layer::Effects);
        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->Sprite = root.GetScene().LoadResource<engine::Sprite>(FireflySprite);
        sprite->Color = FireflyTint;
        auto* fly = root.AddComponent<Firefly>();
        // Firefly takes its renderer from this field, so the renderer has to be added first.
        fly->Sr = sprite;
    });
}

}  // namespace content
