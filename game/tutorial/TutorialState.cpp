/*
 * Switches lessons, letting the old one clean up before the new one enters.
 */
#include "game/tutorial/TutorialState.h"

#include "game/tutorial/TutorialManager.h"

void TutorialState::Start() {
    if (Manager.State) Manager.State->OnExit();
    Manager.State = this;
    OnEnter();
}
