#pragma once
// SkillUsage: the last lesson, in the start menu after the tutorial run while Steal is not
// bought: it teaches the first purchase. A screen-wide blocker keeps the menus from the player's
// touches; the lesson points at one button after another ("Skill", the skill menu's default
// node, "Buy", "Back") and presses each for the player when a tap lands on it.
#include <string>

#include "engine/core/Object.h"
#include "game/tutorial/TutorialState.h"

class PointerUI;
namespace engine {
class Button;
class Entity;
}  // namespace engine

namespace tutorial {

class SkillUsage : public TutorialState {
public:
    using TutorialState::TutorialState;
    enum class SubState { SkillMenu = 0, SkillSelect = 1, BuySelect = 2, Finalize = 3 };

    static constexpr const char* SkillPrompt =
        "You got some skill points! Click on the SKILL button!";
    static constexpr const char* BuyPrompt = "Click the BUY button to activate this skill.";
    static constexpr const char* BackPrompt = "Click BACK to return to the Main Menu";
    /// "Click to select the available " + the default node's skill title + " skill".
    static std::string SelectPrompt(const std::string& title);
    static constexpr const char* SkillButtonName = "Skill";

    const char* Name() const override { return "SkillUsage"; }
    void OnEnter() override;
    void OnExit() override;
    void OnThrowEvent(engine::Vec2 touch) override;
    /// Follows the menus: a player who leaves the skill menu before the lesson's end (Escape,
    /// the Back key) is led to the "Skill" button again.
    void OnUpdate() override;

    /// Points at `newButton` with `msg` shown, the arrow coming from `angle`.
    void Transition(engine::Button* newButton, const std::string& msg, float angle);

    SubState State() const { return state; }
    engine::Button* Highlighted() const { return button.Get(); }

    /// The start menu's "Skill" button, while it is in the scene.
    static engine::Button* StartMenuSkillButton();
    /// Whether a tap at this world point lands on the button's graphic on screen.
    static bool OnScreenRect(const engine::Button& target, engine::Vec2 touch);

private:
    void DestroyPointer();
    void Next();

    engine::Handle<engine::Entity> blockingMask;
    SubState state = SubState::SkillMenu;
    engine::Handle<PointerUI> pointer;
    engine::Handle<engine::Button> button;
};

}  // namespace tutorial
