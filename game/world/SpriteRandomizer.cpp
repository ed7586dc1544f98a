/*
 * Each enabling rerolls the look through the renderer found on waking; without one, nothing
 * changes.
 */
#include "game/world/SpriteRandomizer.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/RandomUtil.h"
#include "game/world/SpritePicker.h"

void SpriteRandomizer::Awake() {
    sr = GetEntity().GetComponent<engine::SpriteRenderer>();
    if (SpriteCollection.empty()) engine::Log::Error("SpriteCollection cannot be null or empty!");
}

void SpriteRandomizer::OnEnable() {
    if (!sr) return;
    // Without the first test, a draw of exactly 0 would hide a decoration whose chance is 0.
    if (EmptyChance > 0 && EmptyChance >= engine::Random::Value()) {
        sr->SetEnabled(false);
        return;
    }
    // An earlier roll may have left it hidden.
    sr->SetEnabled(true);
    if (!SpriteCollection.empty()) {
        SpritePicker* picker = Zindles::RandomUtil::GetRandom(SpriteCollection).Get();
        if (picker) sr->Sprite = picker->GetNext();
    }
    sr->FlipX = FlipChance >= engine::Random::Value();
    const float v = engine::Random::Range(-SizeVariance, SizeVariance);
    // Built from 1, so sizes don't compound over reuses.
    GetEntity().SetLocalScale(engine::Vec3{1, 1, 1} * (1 + v));
}
