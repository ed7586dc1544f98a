/*
 * Plays a pooled slash mark in two equal halves, opening and then flattening, after which the
 * sequence disables it. Create refuses a mark when the pool is missing or has no room, so callers
 * must expect null. Both scale steps are built once in Awake and aimed again by each Strike.
 */
#include "game/combat/DamageSing.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Chain.h"
#include "game/anim/DynamicMacro.h"
#include "game/combat/AimedScale.h"

DamageSing::DamageSing() = default;
DamageSing::~DamageSing() = default;

DamageSing* DamageSing::Create(engine::Vec2 pos, float angle, float size, float duration) {
    if (!Cacher::Inst) {
        engine::Log::Error("DamageSing: no pool to take a mark from");
        return nullptr;
    }
    if (!Cacher::Inst->HasRoomFor(GetTemplate(), MostAtOnce)) return nullptr;
    auto* mark = Cacher::Inst->Reuse<DamageSing>(GetTemplate(), engine::Vec3(pos), angle, nullptr);
    if (mark) mark->Strike(pos, angle, size, duration);
    return mark;
}

void DamageSing::Strike(engine::Vec2 pos, float angle, float size, float duration) {
    engine::Entity& e = GetEntity();
    e.SetPosition(engine::Vec3(pos));
    e.SetRotation(angle);
    e.SetLocalScale({0, 0, 0});
    // With size 8 and duration 0.4, the mark opens to 8 by 2 in 0.2 s, then thins to 8 by 0 in
    // another 0.2 s.
    const float half = duration / 2;
    opening->Aim({0, 0, 0}, {size, size * Thickness, 0}, half);
    flattening->AimFromCurrent({size, 0, 0}, half);
    sequence->Start(*this);
    // Replaces the tint of the previous use; a caller's SetColor on the returned mark comes later
    // and wins.
    SetColor(Magenta);
}

DamageSing* DamageSing::SetColor(engine::Color color) {
    if (Sr) Sr->Color = color;
    return this;
}

void DamageSing::Awake() {
    if (!Sr) Sr = GetEntity().GetComponent<engine::SpriteRenderer>();
    opening = std::make_shared<AimedScale>();
    flattening = std::make_shared<AimedScale>();
    sequence = Zindles::Chain::Sequence({opening, flattening, [this] { Disable(); }});
}

void DamageSing::OnDisable() {
    StopAllRoutines();
}
