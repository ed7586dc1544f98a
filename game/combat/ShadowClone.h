#pragma once
// ShadowClone: the dark double of the clone buff. It copies the hero's pose nine frames late and
// strikes again every enemy the hero's own attacks hit, with the damage that hit did.
//
// Every frame it records the hero's pose; a record also carries the one enemy the hero hurt in
// that frame. Replaying the oldest record shows its pose and repeats its blow. The history is a
// fixed ring of HistoryCount records made with the clone, so recording allocates nothing.
#include <array>
#include <cstddef>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/persistence/BaseResourceCache.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
namespace enemy {
class Enemy;
}

class ShadowClone : public BaseResourceCache<ShadowClone> {
public:
    static constexpr const char* TypeName = "ShadowClone";
    /// Records held when replay begins: the pose shown is HistoryCount - 1 frames old.
    static constexpr int HistoryCount = 10;
    static constexpr int FrameDelay = HistoryCount - 1;
    /// The echo's slash mark: a dark purple streak.
    static constexpr engine::Color MarkColor{0.25f, 0, 0.25f, 1};

    /// One frame of the hero: its pose and the enemy it hurt then, if any.
    struct HeroState {
        /// A scene resource: it lives as long as the scene, and so longer than the clone.
        const engine::Sprite* Sprite = nullptr;
        engine::Vec3 Position;
        engine::Vec3 Scale{1, 1, 1};
        float Rotation = 0;
        /// Pooled: a handle, so an enemy back in the pool reads as gone.
        engine::Handle<enemy::Enemy> Enemy;
        float DamageAmount = 0;
        /// The frame it was taken in.
        long Frame = -1;

        void SetDamage(enemy::Enemy* enemy);
    };

    /// The clone's sprite (the entity's own when left empty).
    engine::SpriteRenderer* Sr = nullptr;

    /// The clone out now, if any.
    static ShadowClone* Active() { return active.Get(); }

    /// Records kept, oldest first; `i` below HistoryLength().
    int HistoryLength() const { return count; }
    const HeroState& HistoryAt(int i) const;
    /// Echoed blows the enemies accepted since the clone came out.
    int Echoes() const { return echoes; }

    // engine calls
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RecordHit(enemy::Enemy& enemy);
    void Record();
    void ReplayOldest();
    void Replay(HeroState& record);
    HeroState& Newest();

    static inline engine::Handle<ShadowClone> active;

    std::array<HeroState, HistoryCount> history{};
    int first = 0;  // the oldest record's slot
    int count = 0;
    int echoes = 0;
    /// A blow struck this frame before the clone recorded the frame: it joins that record.
    HeroState pendingHit;
    engine::Subscription hitRecorder;
};
