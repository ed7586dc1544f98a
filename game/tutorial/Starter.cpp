/*
 * Shows the welcome on entry and takes it down on exit; the first guide point reached starts
 * KunaiPractice.
 */
#include "game/tutorial/Starter.h"

#include "game/tutorial/TutorialManager.h"

namespace tutorial {

void Starter::OnEnter() {
    Manager.ShowInstructions(Welcome);
}

void Starter::OnExit() {
    Manager.DismissInstructions();
}

void Starter::OnGuide() {
    Manager.KunaiPractice.Start();
}

}  // namespace tutorial
