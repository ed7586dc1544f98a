#pragma once
// PlayPrompt: the stand-in start screen. While the hero waits between runs it shows the title
// and a Play button; pressing it starts a level run.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Entity;
}  // namespace engine

class PlayPrompt : public engine::Component {
public:
    /// The panel shown while waiting (a child of this entity).
    engine::Handle<engine::Entity> Panel;
    engine::Handle<engine::Button> PlayButton;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts a level run as the menus will: prepare, then start.
    static void StartRun();

private:
    engine::Subscription clickSubscription;
};
