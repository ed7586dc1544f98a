/*
 * Leads the player through one purchase as a chain of steps, each with one target button, one
 * instruction and one arrow. A tap inside the target's rectangle presses the button for the
 * player, and Next() then sets up the following step. OnUpdate() watches the menu pages for a
 * player who got back to the start menu by another way, and either rewinds to the first step or
 * ends the lesson. The button, arrow and mask are held through handles and fetched again before
 * each use, since the menus and the scene can drop them in between.
 */
#include "game/tutorial/SkillUsage.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "game/camera/MainCam.h"
#include "game/menus/MainMenu.h"
#include "game/menus/StartMenu.h"
#include "game/skills/SkillMenu.h"
#include "game/skills/SkillNode.h"
#include "game/tutorial/PointerUI.h"
#include "game/tutorial/TutorialManager.h"
#include "game/util/EntityHelper.h"

namespace tutorial {

namespace {
// The side each arrow comes from, in degrees: 90 is above the button, so 270 is the opposite side,
// below it.
constexpr float SkillAngle = 90;
constexpr float NodeAngle = 270;
constexpr float BuyAngle = 135;
constexpr float BackAngle = 45;

engine::Button* ButtonOn(engine::Entity* e) {
    return e ? e->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

std::string SkillUsage::SelectPrompt(const std::string& title) {
    return "Click to select the available " + title + " skill";
}

// Looks under the start menu first and then through the whole scene. An object of that name
// without a Button counts as not found, so the second search still runs; null means neither had
// one.
engine::Button* SkillUsage::StartMenuSkillButton() {
    if (StartMenu* menu = StartMenu::Inst)
        if (engine::Button* b =
                ButtonOn(Zindles::EntityHelper::FindObject(menu->EntityPtr(), SkillButtonName)))
            return b;
    engine::Scene* scene = engine::Scene::Current();
    return scene ? ButtonOn(scene->Find(SkillButtonName)) : nullptr;
}

// The touch goes from world point to screen pixels to canvas units, because the layout rectangle
// it is tested against is in canvas units. Without a camera no tap lands.
bool SkillUsage::OnScreenRect(const engine::Button& target, engine::Vec2 touch) {
    const engine::Camera* camera = MainCam::Get() ? MainCam::Get() : engine::Camera::Main();
    if (!camera) return false;
    const engine::Vec3 pixels = camera->WorldToScreenPoint({touch.x, touch.y, 0});
    const engine::UiScreen screen = engine::UiScreen::Of(static_cast<float>(engine::Screen::Width()),
                                                         static_cast<float>(engine::Screen::Height()));
    const engine::Vec2 canvas = screen.PixelsToCanvas(pixels.xy());
    // The visible graphic may sit on another entity than the button, so its rectangle is
    // preferred; the button's own serves when there is none.
    const engine::UiGraphic* graphic = target.TargetGraphic.Get();
    const engine::Entity& drawn = graphic ? graphic->GetEntity() : target.GetEntity();
    return engine::UiRect::LayoutOf(drawn).Contains(canvas);
}

// The old arrow goes first, while its handle still names it. With a null button the text is still
// shown, but there is no arrow and OnThrowEvent() ignores taps.
void SkillUsage::Transition(engine::Button* newButton, const std::string& msg, float angle) {
    DestroyPointer();
    button = newButton;
    Manager.ShowInstructions(msg);
    if (newButton) pointer = PointerUI::Create(newButton->GetEntity(), angle);
}

void SkillUsage::DestroyPointer() {
    if (PointerUI* arrow = pointer.Get()) arrow->Destroy();
    pointer.Reset();
}

void SkillUsage::OnEnter() {
    if (Manager.BlockingMask) blockingMask = Manager.BlockingMask->Instantiate();
    Transition(StartMenuSkillButton(), SkillPrompt, SkillAngle);
    state = SubState::SkillMenu;
}

void SkillUsage::OnThrowEvent(engine::Vec2 touch) {
    engine::Button* target = button.Get();
    // A tap that misses, or a button that cannot be pressed now, leaves the step as it is, so the
    // player can try again.
    if (!target || !target->IsInteractable() || !OnScreenRect(*target, touch)) return;
    // The press comes before Next(), which looks for its next target in the skill menu that this
    // press may just have opened.
    target->PointerClick();
    Manager.DismissInstructions();
    Next();
}

void SkillUsage::OnUpdate() {
    const StartMenu* start = StartMenu::Inst;
    const MainMenu* pages = start ? start->GetEntity().GetComponentInParent<MainMenu>() : nullptr;
    // Nothing is decided while the pages move or the skill menu is up. In the SkillMenu step the
    // start menu is where the player belongs, so there is nothing to rewind; leaving during
    // BuySelect, for example, falls through and returns to SkillMenu.
    if (!pages || pages->Moving() || pages->AtSkillMenu() || state == SubState::SkillMenu) return;
    if (state == SubState::Finalize) {
        // Bought, and back at the start menu by another way than "Back": the lesson is done.
        Manager.TutorialFinished.Start();
        return;
    }
    // Out of the skill menu before the purchase, or the press on "Skill" did not open it (the
    // start menu was still fading in): point at "Skill" again.
    Manager.DismissInstructions();
    Transition(StartMenuSkillButton(), SkillPrompt, SkillAngle);
    state = SubState::SkillMenu;
}

// The state names the step whose button was just pressed, and each case prepares the one after it.
// A tap on "Skill" in SkillMenu thus aims at the default node and sets SkillSelect; the fourth
// accepted tap, on "Back", ends the lesson.
void SkillUsage::Next() {
    SkillMenu* menu = SkillMenu::Inst;
    switch (state) {
        case SubState::SkillMenu: {
            SkillNode* node = menu ? menu->Default.Get() : nullptr;
            const std::string title = node && node->Skill ? node->Skill->Title : std::string();
            Transition(node ? ButtonOn(node->EntityPtr()) : nullptr, SelectPrompt(title),
                       NodeAngle);
            state = SubState::SkillSelect;
            break;
        }
        case SubState::SkillSelect:
            Transition(ButtonOn(menu ? menu->FindPart("Buy") : nullptr), BuyPrompt, BuyAngle);
            state = SubState::BuySelect;
            break;
        case SubState::BuySelect:
            Transition(ButtonOn(menu ? menu->FindPart("Back") : nullptr), BackPrompt, BackAngle);
            state = SubState::Finalize;
            break;
        case SubState::Finalize:
            // Starting the next lesson runs this one's OnExit(), which removes the mask, the arrow
            // and the text.
            Manager.TutorialFinished.Start();
            break;
    }
}

void SkillUsage::OnExit() {
    if (engine::Entity* mask = blockingMask.Get()) mask->GetScene().Destroy(mask);
    blockingMask.Reset();
    DestroyPointer();
    Manager.DismissInstructions();
    button.Reset();
}

}  // namespace tutorial
