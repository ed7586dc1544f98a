#pragma once
// TutorialGuide: one guide point of the tutorial platform, a trigger the running hero cannot
// miss. It tells the platform's TutorialManager when the hero reaches it.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}
class TutorialManager;

class TutorialGuide : public engine::Component {
public:
    /// The manager it reports to (on the same platform) and its place in the order.
    TutorialManager* Manager = nullptr;
    int Index = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};
