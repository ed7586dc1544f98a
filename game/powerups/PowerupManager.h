#pragma once
// PowerupManager: which powerup kinds may appear in the current run, and the random choice
// among them when a spot or a combo asks for one. The choice of kinds is made when a run
// starts, so a skill bought later counts from the next run on.
#include <vector>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine
class Powerup;

class PowerupManager : public MonoSingleton<PowerupManager> {
public:
    /// Every kind that exists.
    std::vector<engine::Template*> AllPowerups;

    PowerupManager();

    /// A random kind of this run at the requester's place, beside it under its parent; null
    /// when no kind may appear.
    Powerup* CreateRandom(const engine::Entity& requester);
    /// Works out the kinds of this run from the skills in force.
    void ChooseAvailable();
    const std::vector<engine::Template*>& Available() const { return availablePowerups; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Template*> availablePowerups;
    engine::Subscription startSubscription;
};
