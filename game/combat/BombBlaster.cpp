/*
 * Runs a pooled area blast from setup to return. Create resets what an earlier use left behind,
 * the chained setters adjust it, and Execute turns radius and picture into a final scale, so
 * settings that affect size must come before it. From then on trigger entries damage and push
 * targets, until the last step of the sequence disables the disc and OnDisable clears the state
 * for the next use.
 */
#include "game/combat/BombBlaster.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Chain.h"
#include "game/anim/DynamicMacro.h"
#include "game/anim/Extensions.h"
#include "game/anim/Fade.h"
#include "game/combat/AimedScale.h"
#include "game/core/DamageSpot.h"
#include "game/util/ComponentHelper.h"

namespace {
/// A fresh disc is white at half opacity until a caller tints it.
constexpr engine::Color FreshTint{1, 1, 1, 0.5f};
}  // namespace

BombBlaster::BombBlaster() {
    targetTags.reserve(4);
    victims.reserve(ExpectedVictims);
}

BombBlaster::~BombBlaster() = default;

BombBlaster* BombBlaster::Create(engine::Vec2 pos, float damage, DamageType type,
                                 const std::vector<std::string>& targetTags) {
    if (!Cacher::Inst) {
        engine::Log::Error("BombBlaster: no pool to take a blast from");
        return nullptr;
    }
    auto* blast = Cacher::Inst->Reuse<BombBlaster>(GetTemplate(), engine::Vec3(pos), 0, nullptr);
    if (!blast) return nullptr;
    blast->GetEntity().SetPosition(engine::Vec3(pos));
    blast->damageType = type;
    blast->damage = damage;
    // The tags are copied into the blast's own list, so the caller may change or drop its list
    // while the blast runs.
    blast->targetTags.assign(targetTags.begin(), targetTags.end());
    blast->radius = DefaultRadius;
    blast->blastStrength = DefaultStrength;
    if (blast->spriteRenderer) {
        blast->spriteRenderer->Sprite = blast->ownSprite;
        blast->spriteRenderer->Color = FreshTint;
        // Undo the fade-out of its previous use.
        blast->spriteRenderer->MaterialColor = blast->spriteRenderer->MaterialColor.WithAlpha(1);
    }
    return blast;
}

BombBlaster* BombBlaster::SetRadius(float blastRadius) {
    radius = blastRadius;
    return this;
}

BombBlaster* BombBlaster::SetBlastStrength(float multiplier) {
    blastStrength = multiplier;
    return this;
}

BombBlaster* BombBlaster::SetColor(engine::Color color) {
    if (spriteRenderer) spriteRenderer->Color = color;
    return this;
}

BombBlaster* BombBlaster::SetSprite(const engine::Sprite* sprite) {
    if (spriteRenderer && sprite) spriteRenderer->Sprite = sprite;
    return this;
}

float BombBlaster::FinalScale() const {
    const engine::Sprite* sprite = spriteRenderer ? spriteRenderer->Sprite : nullptr;
    const float width = sprite ? sprite->Size().x : 0;
    // A disc without a picture still grows, as if it were one unit wide.
    const float s = radius / (width > 0 ? width : 1.0f) * WidthPerRadius;
    // A radius of nothing (or not a number) makes a disc of nothing, never a mirrored one.
    return s > 0 ? s : 0;
}

void BombBlaster::Execute(float rampUp, float fadeAway) {
    if (!GetEntity().ActiveInHierarchy()) {
        engine::Log::Error("BombBlaster: cannot execute a blast that is put away");
        return;
    }
    const float s = FinalScale();
    growth->Aim({1, 1, 1}, {s, s, s}, rampUp);
    fadeOut->For(fadeAway);
    // Stays set until OnDisable, so an actor that first enters during the fade is still struck.
    exploding = true;
    // A disc that rested in the pool must notice what it grows over.
    if (auto* body = GetEntity().GetComponent<engine::Rigidbody>()) body->WakeUp();
    sequence->Start(*this);
}

void BombBlaster::Awake() {
    spriteRenderer = GetEntity().GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) ownSprite = spriteRenderer->Sprite;
    growth = std::make_shared<AimedScale>();
    // The zero length is only a placeholder; Execute sets the real one before each run.
    fadeOut = Zindles::Fade::To(0, 0)->From(1);
    sequence = Zindles::Chain::Sequence({growth, fadeOut, [this] { Disable(); }});
}

void BombBlaster::OnDisable() {
    // Emptied so that the next use of this pooled disc can strike the same actors again.
    victims.clear();
    exploding = false;
}

bool BombBlaster::IsTarget(const engine::Collider& other) const {
    const std::string& tag = other.GetEntity().Tag();
    return std::find(targetTags.begin(), targetTags.end(), tag) != targetTags.end();
}

void BombBlaster::OnTriggerEnter(engine::Collider& other) {
    if (!exploding || !IsTarget(other)) return;
    // Colliders are resolved to their actor, so one with several colliders counts as a single
    // victim. The cast gives the component that a handle can hold, and null for a null actor.
    IActor* actor = Zindles::ComponentHelper::GetComponentInParentOrSelf<IActor>(other);
    auto* asComponent = dynamic_cast<engine::Component*>(actor);
    if (!actor || !asComponent) return;
    if (std::find(victims.begin(), victims.end(), asComponent) != victims.end()) return;
    // Recorded before the damage is dealt, so an entry raised from within TakeDamage finds the
    // actor already struck.
    victims.emplace_back(asComponent);
    actor->TakeDamage(damage, damageType, DamageSpot::Overall);
    // The push comes whether or not the actor took the damage (a shielded or dodging one).
    Push(other);
}

void BombBlaster::Push(engine::Collider& other) const {
    // Written as a negation so that a strength that is not a number also means no push.
    if (!(blastStrength > 0)) return;
    auto* body = other.GetEntity().GetComponentInParent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec2 away =
        (other.GetEntity().Position().xy() - GetEntity().Position().xy()).Normalized();
    // Multiplying by mass makes the change in speed the same for light and heavy bodies: strength
    // 10 on mass 2 is an impulse of 20, which adds a speed of 10. Distance from the centre does
    // not weaken it.
    body->AddForce(away * (body->Mass() * blastStrength), engine::ForceMode::Impulse);
}
