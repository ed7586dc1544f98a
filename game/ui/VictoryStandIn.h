#pragma once
// VictoryStandIn: what the victory screen will do with a won level until that screen exists:
// raise the level (and the highest level, saved) once per win. The victory screen takes this
// over and this component goes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class VictoryStandIn : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleStop();

    engine::Subscription stopSubscription;
};
