/*
 * Answers from the current Hero::Inst on each call and stores nothing itself, so one const
 * instance can serve every caller.
 */
#include "game/fireflies/HeroSwarmLeader.h"

#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hero/Hero.h"

const HeroSwarmLeader& HeroSwarmLeader::Shared() {
    static const HeroSwarmLeader leader;
    return leader;
}

engine::Entity* HeroSwarmLeader::Body() const {
    return Hero::Inst ? Hero::Inst->EntityPtr() : nullptr;
}

bool HeroSwarmLeader::FacingRight() const {
    return Hero::Inst ? Hero::Inst->FacingRight() : true;
}

// Gives 0 when there is no hero or its Render is null.
int HeroSwarmLeader::SortingOrder() const {
    return Hero::Inst && Hero::Inst->Render ? Hero::Inst->Render->SortingOrder : 0;
}
