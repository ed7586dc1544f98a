#include "game/powerups/PowerupRandomizer.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/powerups/PowerupManager.h"
#include "game/util/RandomUtil.h"

void PowerupRandomizer::Awake() {
    if (Types.empty()) engine::Log::Error("Powerup randomizer types cannot be empty!");
}

void PowerupRandomizer::Start() {
    // The spot shows where it stands while a setup is drawn up; in play it is invisible.
    if (auto* sr = GetEntity().GetComponent<engine::SpriteRenderer>()) GetScene().Destroy(sr);
}

void PowerupRandomizer::OnEnable() {
    PowerupManager* manager = PowerupManager::Inst;
    if (!manager || !Zindles::RandomUtil::Chance(PresenceChance)) return;
    manager->CreateRandom(GetEntity());
}
