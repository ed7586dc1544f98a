#pragma once
// HeroSwarmLeader: the hero, as the swarm sees it. Reads the hero afresh on every call, so the
// swarm never holds on to a hero that is gone.
#include "game/fireflies/SwarmLeader.h"

class HeroSwarmLeader : public SwarmLeader {
public:
    /// The one shared leader every swarm without another one follows.
    static const HeroSwarmLeader& Shared();

    engine::Entity* Body() const override;
    bool FacingRight() const override;
    int SortingOrder() const override;
};
