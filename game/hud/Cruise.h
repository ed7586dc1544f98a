#pragma once
// Cruise: the switch shown between runs that starts the presentation mode, in which the hero
// glides over an empty course. Hidden while a run is under way.
#include <vector>

#include "engine/core/Event.h"
#include "game/util/Toggler.h"

class Cruise : public Toggler<Cruise> {
public:
    /// Bound to the switch's change of value.
    void ValueChange() override;

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions;
};
