#pragma once
// BombBlaster: an expanding disc that damages every target actor it reaches once, pushes it away
// from the centre and fades out. Bombs, dives and the fireflies' revenge make one from the pool:
//
//   BombBlaster::Create(pos, 80, DamageType::Dive, tags)->SetRadius(20)->SetBlastStrength(5)
//       ->Execute(0.15f, 0.5f);
//
// The template carries a trigger collider that scales with the entity, so the damage area grows
// with the disc, on a body of its own that nothing moves (overlaps are only reported where one
// side has a moving body, and the disc must also strike actors that have none).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/DamageType.h"
#include "game/core/IActor.h"
#include "game/persistence/BaseResourceCache.h"

namespace engine {
class Collider;
class Sprite;
class SpriteRenderer;
}  // namespace engine
namespace Zindles {
class Fade;
class Macro;
}  // namespace Zindles
class AimedScale;

class BombBlaster : public BaseResourceCache<BombBlaster> {
public:
    static constexpr const char* TypeName = "BombBlaster";
    static constexpr float DefaultRadius = 10;
    static constexpr float DefaultStrength = 1;
    /// The disc ends this many times its radius wide.
    static constexpr float WidthPerRadius = 1.5f;
    /// How many victims a blast keeps room for before it would have to grow its list: a whole
    /// spore cloud (up to forty) with the crowd around it.
    static constexpr std::size_t ExpectedVictims = 64;

    BombBlaster();
    ~BombBlaster() override;

    /// A configured blast at `pos`, not yet running (null without the pool or the template).
    static BombBlaster* Create(engine::Vec2 pos, float damage, DamageType type,
                               const std::vector<std::string>& targetTags);

    // settings, chained after Create
    BombBlaster* SetRadius(float blastRadius);
    BombBlaster* SetBlastStrength(float multiplier);
    /// Tints the disc's sprite.
    BombBlaster* SetColor(engine::Color color);
    /// Draws this blast with another picture of the disc's width (a dive's ring); the next
    /// Create brings the template's own back.
    BombBlaster* SetSprite(const engine::Sprite* sprite);
    /// Grows the disc for `rampUp` seconds, fades it for `fadeAway`, then gives it back.
    void Execute(float rampUp, float fadeAway);

    // questions
    float Damage() const { return damage; }
    DamageType Type() const { return damageType; }
    float Radius() const { return radius; }
    float BlastStrength() const { return blastStrength; }
    const std::vector<std::string>& TargetTags() const { return targetTags; }
    /// The actors this blast has already damaged.
    /// The actors this blast has struck, each once; pooled, so held by handle.
    const std::vector<engine::Handle<engine::Component>>& Victims() const { return victims; }
    /// The uniform scale the disc grows to for the current radius.
    float FinalScale() const;

    // engine calls
    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool IsTarget(const engine::Collider& other) const;
    void Push(engine::Collider& other) const;

    engine::SpriteRenderer* spriteRenderer = nullptr;
    const engine::Sprite* ownSprite = nullptr;  // the template's picture
    DamageType damageType = DamageType::Projectile;
    std::vector<std::string> targetTags;
    float damage = 0;
    float radius = DefaultRadius;
    float blastStrength = DefaultStrength;
    std::vector<engine::Handle<engine::Component>> victims;
    /// Only a blast that was executed strikes; one merely created stays inert.
    bool exploding = false;

    // the blast's steps, built once and re-aimed for every use
    std::shared_ptr<AimedScale> growth;
    std::shared_ptr<Zindles::Fade> fadeOut;
    std::shared_ptr<Zindles::Macro> sequence;
};
