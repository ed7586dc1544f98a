#pragma once
// Slashing: a fighter's blade. Between the animation's "start" and "stop" the blade is out:
// whoever is in range when it comes out is struck, and so is whoever enters the range before
// it is put away.
#include <string>

#include "engine/core/Event.h"
#include "game/enemy/Attacking.h"

namespace enemy {

class Slashing : public enemy::Attacking {
public:
    using Attacking::Attacking;
    const char* Name() const override { return "Slashing"; }
    void OnEnter() override;
    void OnExit() override;
    /// "start" and "stop" from the slash animation; any other word is an authoring error.
    void FrameAction(const std::string& arg) override;
    void Listen() override;

private:
    void InflictDamage(IActor& hero);

    bool bladeOut = false;
    engine::Subscription entering;  // strikes whoever enters while the blade is out
};

}  // namespace enemy
