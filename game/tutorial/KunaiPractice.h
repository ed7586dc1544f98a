#pragma once
// KunaiPractice: the game stands still until the player taps the enemy ahead; the tap becomes
// the hero's throw, and the enemy's death moves on to the kunai counter. A kunai that misses or
// is turned away puts the lesson back where it was, the kunai given back.
#include "engine/core/Event.h"
#include "game/tutorial/KunaiWatch.h"
#include "game/tutorial/TutorialState.h"

namespace enemy {
class Enemy;
}

namespace tutorial {

class KunaiPractice : public TutorialState {
public:
    using TutorialState::TutorialState;
    static constexpr const char* Prompt = "TAP on the screen to SHOOT the enemy.";
    const char* Name() const override { return "KunaiPractice"; }
    void OnEnter() override;
    void OnExit() override;
    void OnThrowEvent(engine::Vec2 touch) override;
    void OnUpdate() override;

    bool KunaiThrown() const { return kunaiThrown; }

private:
    void EnemyKilled(enemy::Enemy& e);
    /// The kunai can no longer kill: wait for the tap again.
    void Rearm();

    bool kunaiThrown = false;
    KunaiWatch watch;
    engine::Subscription kills;
};

}  // namespace tutorial
