#pragma once
// KunaiCounterInfo: the game stands still with an arrow on the kunai counter; any tap goes on to
// the dashing lesson.
#include "engine/core/Object.h"
#include "game/tutorial/TutorialState.h"

class PointerUI;
namespace engine {
class Entity;
}

namespace tutorial {

class KunaiCounterInfo : public TutorialState {
public:
    using TutorialState::TutorialState;
    static constexpr const char* Prompt = "This counter tells you how many kunais you have.";
    static constexpr const char* CounterName = "Kunai Counter";
    static constexpr float PointerAngle = 300;
    const char* Name() const override { return "KunaiCounterInfo"; }
    void OnEnter() override;
    void OnExit() override;
    void OnThrowEvent(engine::Vec2 touch) override;

    /// What the arrow points at: the entity named CounterName, else the count of the HUD's
    /// kunai counter.
    static engine::Entity* Counter();

private:
    engine::Handle<PointerUI> pointer;
};

}  // namespace tutorial
