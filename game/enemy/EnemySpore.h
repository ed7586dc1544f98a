#pragma once
// EnemySpore: a floating, spinning hazard that cannot be killed. It hurts the hero on touch like
// a thorn; struck, it plays its hit and splits: it halves and lets half-size copies of itself fly
// off in a star. Spores below a third of their size no longer split. They take no part in kills,
// combos or goals, and leave when the hero goes home to wait or their platform is recycled.
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "game/enemy/EnemyActor.h"
#include "game/enemy/SporeState.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Template;
}  // namespace engine

namespace enemy {

class EnemySpore : public EnemyActor {
public:
    /// Degrees per second the spore turns.
    static constexpr float Spin = 40;
    /// Below this horizontal scale a spore no longer splits.
    static constexpr float SmallestSplitting = 0.3f;
    /// Push of a copy leaving the split, per unit of the spore's mass.
    static constexpr float SplitForce = 3000;
    /// What touching a spore does to the hero.
    static constexpr float TouchDamage = 100;
    /// Spores of one kind active at once beyond which a split releases no more copies: a storm
    /// of blows on a cloud of spores must not fill the world.
    static constexpr int MostAtOnce = 40;

    // settings
    /// Copies released by one split.
    int SporeMultiplication = 4;
    /// What the copies are made of (pooled).
    engine::Template* SporeTemplate = nullptr;
    engine::Rigidbody* Rb = nullptr;
    /// Receives the blows (dashes look on its layer, kunai and blasts for its tag).
    engine::Collider* Collider = nullptr;
    /// Touches the hero.
    engine::Collider* Touch = nullptr;
    engine::Animator* Animator = nullptr;

    // states, made on creation
    SporeState* Floating = nullptr;
    SporeState* GettingHit = nullptr;

    EnemySpore();
    ~EnemySpore() override;

    ActorState* GetState() const override { return state; }
    void SetState(ActorState* s) override { state = static_cast<SporeState*>(s); }

    /// Any blow but a firefly's revenge starts the hit (and later the split); true for those.
    bool TakeDamage(float damage, DamageType type, DamageSpot spot) override;

    // for the states
    void Play(std::string_view animation);
    bool AnimationDone() const;
    /// Halves the spore and lets its copies fly off; a spore already small does nothing.
    void Split();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ReleaseCopy(float angle);
    int ActiveOfMyKind() const;
    void StopTouching();
    void GoHome();
    void Listen();

    static constexpr std::array<DamageType, 1> ignoredDamageTypes{DamageType::FireflyRevenge};

    std::unique_ptr<SporeState> floating;
    std::unique_ptr<SporeState> gettingHit;
    SporeState* state = nullptr;
    engine::Subscription playEnd, heroHome;
};

}  // namespace enemy
