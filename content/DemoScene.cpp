/*
 * Builds a small showcase scene in code: backdrop sprites, a platform with a ball dropped onto it,
 * an animated sprite and a canvas with a button. Each top-level entity is created inactive, given
 * its components and settings, and put in one list; a final loop switches the list on in the order
 * it was built. From then on physics drives the ball, whose landing posts a sound, and a button
 * click posts another and plays an animation. The builder returns false with an error text when
 * the animation controller did not load.
 */
#include "content/DemoScene.h"

#include "content/Layers.h"
#include "content/UiBuilder.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace content {

namespace {

constexpr float PlatformTop = 0;
constexpr float BallDropHeight = 14;

/// The ball's thud when it lands.
class ThudOnLanding : public engine::Component {
public:
    // Runs for a contact with any collider, so a bounce that breaks contact and lands again posts
    // the sound again.
    void OnCollisionEnter(const engine::Collision&) override {
        engine::AudioBus::Post("kova_ground_level1", EntityPtr());
    }
};

// The entity comes back inactive, so the caller can add colliders, bodies and scripts before
// anything wakes; the caller must also activate it.
engine::Entity* SpriteEntity(engine::Scene& scene, const char* name, const char* sprite,
                             engine::Vec3 position, int order) {
    engine::Entity* e = scene.CreateEntity(name, nullptr, false);
    e->SetPosition(position);
    auto* r = e->AddComponent<engine::SpriteRenderer>();
    r->Sprite = scene.LoadResource<engine::Sprite>(sprite);
    r->SortingOrder = order;
    return e;
}

}  // namespace

bool BuildDemoScene(engine::Scene& scene, std::string& error) {
    // Comes before any entity is given a layer or a collider.
    SetUpLayers();
    std::vector<engine::Entity*> built;

    engine::Entity* cam = scene.CreateEntity("Main Camera", nullptr, false);
    cam->SetPosition({0, 8, -10});
    cam->AddComponent<engine::Camera>()->IsMain = true;
    built.push_back(cam);

    built.push_back(SpriteEntity(scene, "Sky", "demo/sky", {0, 8, 0}, -100));
    built.push_back(SpriteEntity(scene, "Hills Far", "demo/hills_far", {0, -7, 0}, -90));
    built.push_back(SpriteEntity(scene, "Hills Mid", "demo/hills_mid", {4, -9, 0}, -80));
    built.push_back(SpriteEntity(scene, "Hills Near", "demo/hills_near", {0, -12, 0}, -70));

    engine::Entity* platform = SpriteEntity(scene, "Platform", "demo/platform", {0, PlatformTop, 0}, 0);
    platform->SetLayer(Layer::Ground);
    auto* box = platform->AddComponent<engine::BoxCollider>();
    box->SetSize({40, 4});
    // The box is 4 high and centred 2 below the entity, so it spans y -4 to 0 and its upper face
    // lies at PlatformTop.
    box->SetOffset({0, -2});
    built.push_back(platform);

    engine::Entity* ball = SpriteEntity(scene, "Ball", "demo/ball", {-6, BallDropHeight, 0}, 5);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetMass(1);
    body->SetGravityScale(3);
    // With radius 1 and a start at y 14, the ball's underside falls 13 units to the platform and
    // its centre rests near y 1.
    ball->AddComponent<engine::CircleCollider>()->SetRadius(1);
    ball->AddComponent<ThudOnLanding>();
    built.push_back(ball);

    engine::Entity* glow = SpriteEntity(scene, "Firefly", "demo/firefly_1", {7, 6, 0}, 6);
    auto* animator = glow->AddComponent<engine::Animator>();
    animator->Controller = scene.LoadResource<engine::AnimationController>("demo");
    glow->SetLocalScale({2.5f, 2.5f, 1});
    built.push_back(glow);

    engine::Entity* canvas = scene.CreateEntity("Canvas", nullptr, false);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiRect>()->StretchToParent();
    engine::Entity* title = UiBox(scene, "Title", canvas, {0.5f, 1}, {0, -110}, {900, 120});
    UiLabel(*title, "Velmora", 96, {0.95f, 0.92f, 1, 1});
    engine::Entity* button = UiBox(scene, "Play", canvas, {0.5f, 0}, {0, 140}, {360, 110});
    auto* image = button->AddComponent<engine::UiImage>();
    image->Sprite = scene.LoadResource<engine::Sprite>("ui/button");
    auto* press = button->AddComponent<engine::Button>();
    press->TargetGraphic = image;
    // The handler keeps a copy of the raw pointer and runs long after this function returns, so
    // the glow entity must live as long as the button can be clicked.
    press->OnClick.Subscribe([glow] {
        engine::AudioBus::Post("ui_start", glow);
        if (auto* a = glow->GetComponent<engine::Animator>()) a->Play("Flash");
    });
    UiLabel(*UiBox(scene, "Label", button, {0.5f, 0.5f}, {0, 0}, {360, 110}), "Play", 52,
            {0.93f, 1, 0.75f, 1});
    built.push_back(canvas);

    for (engine::Entity* e : built) e->SetActive(true);
    // Checked after activation, so on failure the scene is already built and running.
    if (!animator->Controller) {
        error = "the demo animation controller is missing";
        return false;
    }
    return true;
}

}  // namespace content
