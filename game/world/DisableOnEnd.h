#pragma once
// DisableOnEnd: components that stop when a run ends (the lanterns along the course go out) and
// are switched on again when their entity is next activated.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class DisableOnEnd : public engine::Component {
public:
    /// On this entity's own tree.
    std::vector<engine::Component*> Components;

    /// Switches every listed component off.
    void DisableAll();

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Subscription stopSubscription;
};
