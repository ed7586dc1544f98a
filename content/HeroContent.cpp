#include "content/HeroContent.h"

#include "content/Layers.h"
#include "content/ProjectileContent.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/DamagedBlink.h"
#include "game/enemy/AggroDetection.h"
#include "game/fireflies/FirefliesController.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"

namespace content {

namespace {
// The hero's body. Gravity is strong so landings are snappy; the jump's 50 units/s impulse still
// rises well over the 10 units a jump needs (50² / (2 × 9.81 × 4) ≈ 32). Every push the hero's
// states give is scaled by the mass, so it only sets the dodge: five units a second per unit of
// mass, a step of about six units in its quarter second.
constexpr float HeroMass = 5;
constexpr float HeroGravityScale = 4;
constexpr float HeroDrag = 0.2f;
constexpr engine::Vec2 HeroBox{1.2f, 3};
constexpr engine::Vec3 HeroStart{0, 1.6f, 0};
constexpr int HeroSortingOrder = 20;
constexpr float FootingDepth = 0.8f;
constexpr float FootingReach = 0.2f;
// The tornado's reach around the hero; it is there only while the tornado turns it on. It keeps
// room for a crowd of thirty-two enemies of three tagged colliders each.
constexpr float TornadoReach = 8;
constexpr std::size_t TornadoCrowd = 96;
constexpr engine::Color TrailStart{0.55f, 1, 0.95f, 0.6f};
constexpr engine::Color TrailEnd{0.35f, 0.2f, 0.9f, 0};
}  // namespace

engine::Entity* BuildHero(engine::Scene& scene) {
    engine::Entity* e = scene.CreateEntity("Hero", nullptr, false);
    e->SetTag("Hero");
    e->SetLayer(Layer::Hero);
    e->SetPosition(HeroStart);

    // The sprite comes first: fades look up the first renderer on the hero.
    auto* render = e->AddComponent<engine::SpriteRenderer>();
    render->Sprite = scene.LoadResource<engine::Sprite>("hero/wait_1");
    render->SortingOrder = HeroSortingOrder;
    auto* animator = e->AddComponent<engine::Animator>();
    animator->Controller = scene.LoadResource<engine::AnimationController>("hero");

    auto* rb = e->AddComponent<engine::Rigidbody>();
    rb->SetMass(HeroMass);
    rb->SetGravityScale(HeroGravityScale);
    rb->SetDrag(HeroDrag);
    rb->SetFreezeRotation(true);
    rb->SetBullet(true);
    auto* box = e->AddComponent<engine::BoxCollider>();
    box->SetSize(HeroBox);
    box->SetFriction(0);

    e->AddComponent<FirefliesController>();
    e->AddComponent<DamagedBlink>()->Duration = 2;
    auto* hero = e->AddComponent<Hero>();
    hero->Animator = animator;
    hero->Collider = box;
    hero->Rb = rb;
    hero->Render = render;
    hero->ColliderSize = HeroBox;
    hero->DefaultProjectile = hero->Projectile = scene.FindTemplate(HeroKunaiPath);

    engine::Entity* feet = scene.CreateEntity("Footing", e, true);
    feet->SetLayer(Layer::Sensor);
    feet->SetLocalPosition({0, -HeroBox.y / 2, 0});
    auto* sensor = feet->AddComponent<engine::BoxCollider>();
    // The sensor reaches a little below the feet: Box2D reports a new overlap one step after
    // the bodies meet, and a landing must already count as ground in the step it happens.
    sensor->SetSize({HeroBox.x * 0.8f, FootingDepth});
    sensor->SetOffset({0, -FootingReach});
    sensor->SetIsTrigger(true);
    auto* footing = feet->AddComponent<Footing>();
    footing->Collider = sensor;
    hero->Footing = footing;

    engine::Entity* trail = scene.CreateEntity("Trail", e, true);
    auto* tr = trail->AddComponent<engine::TrailRenderer>();
    tr->Lifetime = 0.25f;
    tr->StartWidth = 0.7f;
    tr->EndWidth = 0;
    tr->FillSpacing = 0.6f;  // the lunge covers its way in a frame: draw it as a tapering streak
    tr->StartColor = TrailStart;
    tr->EndColor = TrailEnd;
    tr->SortingOrder = HeroSortingOrder - 1;
    tr->Emitting = false;
    tr->Visible = false;
    hero->Trail = tr;

    engine::Entity* tornado = scene.CreateEntity("TornadoRange", e, true);
    tornado->SetLayer(Layer::Sensor);
    auto* reach = tornado->AddComponent<engine::CircleCollider>(TornadoReach);
    reach->SetIsTrigger(true);
    reach->SetEnabled(false);
    auto* range = tornado->AddComponent<AggroDetection>();
    range->Collider = reach;
    range->TargetTag = "Enemy";
    range->Room = TornadoCrowd;
    range->SetEnabled(false);
    hero->TornadoRange = range;

    engine::Entity* orb = scene.CreateEntity("EnergyIndicator", e, false);
    orb->SetLocalPosition({0, HeroBox.y * 0.5f + 0.8f, 0});
    auto* orbSprite = orb->AddComponent<engine::SpriteRenderer>();
    orbSprite->Sprite = scene.LoadResource<engine::Sprite>("firefly/energy");
    orbSprite->SortingOrder = HeroSortingOrder + 2;
    hero->EnergyIndicator = orb;

    // Behind the hero: it shows while a dodge has the hero itself faded out.
    engine::Entity* shadow = scene.CreateEntity("ShadowStep", e, false);
    auto* smudge = shadow->AddComponent<engine::SpriteRenderer>();
    smudge->Sprite = scene.LoadResource<engine::Sprite>("hero/shadow_step");
    smudge->SortingOrder = HeroSortingOrder - 1;
    hero->ShadowStep = shadow;
    hero->Diving.RingSprite = scene.LoadResource<engine::Sprite>("combat/dive_ring");
    return e;
}

}  // namespace content
