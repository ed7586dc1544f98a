#include "game/core/GameplayManager.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"

namespace {
constexpr int PoolKeptPerTemplate = 3;
}

GameplayManager::GameplayManager() {
    // Raised without a check, so each starts with a callback that does nothing.
    OnPreStart.Subscribe([] {});
    OnStart.Subscribe([] {});
    OnStop.Subscribe([] {});
}

void GameplayManager::Awake() {
    MonoSingleton::Awake();
    engine::Log::SetEnabled(false);
}

void GameplayManager::Start() {
    engine::AudioBus::SetState("GameState", "Rest");
    engine::AudioBus::Post("L1_Initialize", EntityPtr());
    if (Hero::Inst)
        waitingSubscription =
            Hero::Inst->AutoPilot.Waiting.Event.SubscribeScoped([this] { OnAutopilotWaiting(); });
}

void GameplayManager::OnDestroy() {
    waitingSubscription.Release();
    MonoSingleton::OnDestroy();
}

void GameplayManager::OnAutopilotWaiting() {
    if (Cacher::Inst) Cacher::Inst->TrimDown(PoolKeptPerTemplate);
}

void GameplayManager::PrepGame(bool infinity) {
    if (GameInProgress) return;
    InfinityMode = infinity;
    GameInProgress = true;
    PrepPhase = true;
    engine::AudioBus::SetState("GameState", "Run");
    OnPreStart.Raise();
    // The course for the play is built: the physics world starts it as tidy as a new one.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Current()) physics->Repack();
}

void GameplayManager::StartGame() {
    PrepPhase = false;
    StartTime = engine::Time::Now();
    OnStart.Raise();
}

void GameplayManager::StartTutorial() {
    if (GameInProgress) return;
    TutorialMode = true;
    PrepGame(false);
    PrepPhase = false;
    OnStart.Raise();
}

void GameplayManager::EndGame(bool succeeded) {
    if (!GameInProgress) return;
    GameInProgress = false;
    PrepPhase = false;
    Succeeded = succeeded;
    engine::AudioBus::SetState("GameState", "Rest");
    OnStop.Raise();
    // After the subscribers: they still see the tutorial flag of the play that ended.
    TutorialMode = false;
}

void GameplayManager::ExitGame() {
    engine::Application::Quit();
}
