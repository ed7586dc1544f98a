#include "game/tutorial/FinishedInstructions.h"

#include "game/core/GameplayManager.h"
#include "game/menus/StartMenu.h"
#include "game/skills/Skills.h"
#include "game/tutorial/TutorialManager.h"

namespace tutorial {

void FinishedInstructions::OnEnter() {
    if (GameplayManager* play = GameplayManager::Inst) play->EndGame(true);
    if (StartMenu* menu = StartMenu::Inst)
        menuReady = menu->OnStartMenuReady.SubscribeScoped([this] { StartMenuReady(); });
}

void FinishedInstructions::StartMenuReady() {
    // Bought, not Enabled: every skill reads as not enabled while the tutorial runs.
    if (Skills::Steal.Bought())
        Manager.TutorialFinished.Start();
    else
        Manager.SkillUsage.Start();
}

void FinishedInstructions::OnExit() {
    menuReady.Release();
}

}  // namespace tutorial
