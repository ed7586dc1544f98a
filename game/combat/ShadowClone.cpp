#include "game/combat/ShadowClone.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/DamageSing.h"
#include "game/core/DamageSpot.h"
#include "game/core/DamageType.h"
#include "game/enemy/Enemy.h"
#include "game/hero/Hero.h"

namespace {
constexpr float MarkSize = 2;
constexpr float MarkDuration = 0.25f;

/// Only the hero's own blows are echoed: not the fireflies', and never the clone's own.
bool Echoed(DamageType type) {
    switch (type) {
        case DamageType::FireflyLink:
        case DamageType::FireflyRevenge:
        case DamageType::FireflyCharge:
        case DamageType::ShadowClone:
            return false;
        default:
            return true;
    }
}
}  // namespace

void ShadowClone::HeroState::SetDamage(enemy::Enemy* enemy) {
    if (!enemy) return;
    Enemy = enemy;
    DamageAmount = enemy->DamagedAmount;
}

const ShadowClone::HeroState& ShadowClone::HistoryAt(int i) const {
    return history[static_cast<std::size_t>((first + i) % HistoryCount)];
}

ShadowClone::HeroState& ShadowClone::Newest() {
    return history[static_cast<std::size_t>((first + count - 1) % HistoryCount)];
}

void ShadowClone::Awake() {
    if (!Sr) Sr = GetEntity().GetComponent<engine::SpriteRenderer>();
}

void ShadowClone::Start() {
    // Behind the hero, so the double never covers the one the player steers.
    if (Sr && Hero::Inst && Hero::Inst->Render)
        Sr->SortingOrder = Hero::Inst->Render->SortingOrder - 1;
}

void ShadowClone::OnEnable() {
    active = this;
    echoes = 0;
    hitRecorder =
        enemy::Enemy::OnAnyDamaged().SubscribeScoped([this](enemy::Enemy& e) { RecordHit(e); });
}

void ShadowClone::OnDisable() {
    hitRecorder.Release();
    if (active.Get() == this) active.Reset();
    for (HeroState& record : history) record = HeroState{};
    pendingHit = HeroState{};
    first = count = 0;
    // A clone taken again shows nothing until its first replay.
    if (Sr) Sr->Sprite = nullptr;
}

void ShadowClone::RecordHit(enemy::Enemy& e) {
    if (count == 0 || !Echoed(e.DamagedBy)) return;
    // One enemy a frame: a second one hurt in the same frame takes the first one's place. The
    // blow belongs to the frame it was struck in, whether the clone or the hero moved first,
    // so its echo always comes FrameDelay frames later.
    const long now = engine::Time::Frame();
    if (Newest().Frame == now) {
        Newest().SetDamage(&e);
    } else {
        pendingHit.SetDamage(&e);
        pendingHit.Frame = now;
    }
}

void ShadowClone::Update() {
    Record();
    if (count < HistoryCount) return;
    ReplayOldest();
}

void ShadowClone::Record() {
    const Hero* hero = Hero::Inst;
    if (!hero) return;
    if (count == HistoryCount) ReplayOldest();  // never overwrite a blow not yet echoed
    const engine::Entity& body = hero->GetEntity();
    HeroState& record = history[static_cast<std::size_t>((first + count) % HistoryCount)];
    record = HeroState{};
    record.Sprite = hero->Render ? hero->Render->Sprite : nullptr;
    record.Position = body.Position();
    record.Scale = body.LocalScale();
    record.Rotation = body.Rotation();
    record.Frame = engine::Time::Frame();
    if (pendingHit.Frame == record.Frame) {
        record.Enemy = pendingHit.Enemy;
        record.DamageAmount = pendingHit.DamageAmount;
    }
    pendingHit = HeroState{};
    ++count;
}

void ShadowClone::ReplayOldest() {
    HeroState& oldest = history[static_cast<std::size_t>(first)];
    Replay(oldest);
    oldest = HeroState{};
    first = (first + 1) % HistoryCount;
    --count;
}

void ShadowClone::Replay(HeroState& record) {
    engine::Entity& self = GetEntity();
    if (Sr) Sr->Sprite = record.Sprite;
    self.SetPosition(record.Position);
    self.SetLocalScale(record.Scale);
    self.SetRotation(record.Rotation);
    if (!(record.DamageAmount > 0)) return;
    enemy::Enemy* target = record.Enemy.Get();
    // Gone back to the pool, or dying out of the game: the echo finds no one.
    if (!target || !target->IsActiveAndEnabled()) return;
    if (!target->TakeDamage(record.DamageAmount, DamageType::ShadowClone, DamageSpot::Overall))
        return;
    ++echoes;
    if (DamageSing* mark =
            DamageSing::Create(target->GetEntity().Position().xy(), 0, MarkSize, MarkDuration))
        mark->SetColor(MarkColor);
}
