#pragma once
// GameplayManager: begins and ends plays (a level, the endless mode, the tutorial), holds the
// flags of the current play and announces its three moments.
#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

class GameplayManager : public MonoSingleton<GameplayManager> {
public:
    GameplayManager();

    bool GameInProgress = false;
    bool PrepPhase = false;
    bool Succeeded = false;
    bool InfinityMode = false;
    bool TutorialMode = false;
    /// Scaled time at which StartGame last ran.
    float StartTime = 0;

    engine::Event<> OnPreStart;
    engine::Event<> OnStart;
    engine::Event<> OnStop;

    bool Failed() const { return !Succeeded; }

    void PrepGame(bool infinity);
    void StartGame();
    void StartTutorial();
    void EndGame(bool succeeded);
    void ExitGame();

    /// The pool is trimmed each time the hero's autopilot settles into waiting.
    void OnAutopilotWaiting();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription waitingSubscription;  // the hero's autopilot coming home
};
