#pragma once
// EscapingEnemyRange: the game stands still until the player holds the escape marker, out of the
// shield enemy's reach; once the hero falls from that dash it stands still again until a tap on
// the last enemy, whose death ends the field lessons. A kunai that misses or is turned away
// puts the tap back, the kunai given back.
#include "engine/core/Event.h"
#include "game/tutorial/KunaiWatch.h"
#include "game/tutorial/TutorialState.h"

namespace enemy {
class Enemy;
}

namespace tutorial {

class EscapingEnemyRange : public TutorialState {
public:
    using TutorialState::TutorialState;
    static constexpr const char* Prompt = "Dash here to escape!";
    static constexpr const char* ThrowPrompt = "Ok, TAP here to throw a kunai instead.";

    const char* Name() const override { return "EscapingEnemyRange"; }
    void OnEnter() override;
    void OnExit() override;
    void OnDashEvent(engine::Vec2 touch) override;
    void OnThrowEvent(engine::Vec2 touch) override;
    void OnUpdate() override;

    bool DashDone() const { return dashDone; }
    bool ThrowDone() const { return throwDone; }

private:
    void DashComplete();
    void EnemyKilled(enemy::Enemy& e);
    void Rearm();

    bool dashDone = false;
    bool throwDone = false;
    KunaiWatch watch;
    engine::Subscription falls;
    engine::Subscription kills;
};

}  // namespace tutorial
