/*
 * Shows a panel while the hero waits between runs and turns a button press into a run. Update
 * polls the game's state instead of being told, so the panel goes by itself once a run is in
 * progress or the hero leaves Waiting. The click is subscribed in Start and released in OnDestroy.
 */
#include "game/ui/PlayPrompt.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/world/Level.h"

void PlayPrompt::Start() {
    if (PlayButton)
        clickSubscription = PlayButton->OnClick.SubscribeScoped([this] {
            engine::AudioBus::Post("ui_start", EntityPtr());
            StartRun();
        });
}

void PlayPrompt::OnDestroy() {
    clickSubscription.Release();
}

void PlayPrompt::StartRun() {
    GameplayManager* gm = GameplayManager::Inst;
    // A press during a run must not reset that run's goals.
    if (!gm || gm->GameInProgress) return;
    // The level's goal again, started from 0: what was counted in the menu does not carry in.
    if (Level::Inst) Level::Inst->RegisterCurrentGoals(false);
    gm->PrepGame(false);
    gm->StartGame();
}

void PlayPrompt::Update() {
    if (!Panel) return;
    const GameplayManager* gm = GameplayManager::Inst;
    const Hero* hero = Hero::Inst;
    const bool waiting = gm && !gm->GameInProgress && hero &&
                         hero->CurrentState() == &hero->AutoPilot &&
                         hero->AutoPilot.Current() == &hero->AutoPilot.Waiting;
    if (Panel->ActiveSelf() != waiting) Panel->SetActive(waiting);
}
