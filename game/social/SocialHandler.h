#pragma once
// SocialHandler: signs the player in to the games service half a second after start-up, shows the
// parts of the interface that need a signed-in player, and reports endless-mode scores to the
// one leaderboard. The start menu waits for it before it first shows itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"
#include "game/social/GPGSIds.h"

namespace engine {
class Entity;
}
class LeaderboardScreen;

class SocialHandler : public MonoSingleton<SocialHandler> {
public:
    /// Seconds of game time after start-up before sign-in begins.
    static constexpr float SignInDelay = 0.5f;

    /// Raised once sign-in has finished, successfully or not.
    engine::Event<> OnAuthFinish;
    bool Initialized = false;
    bool Authenticated = false;
    /// The endless mode's leaderboard.
    std::string LeaderboardId = GPGSIds::leaderboard_infinity_runners;
    /// Shown only while the player is signed in (the leaderboard button).
    std::vector<engine::Handle<engine::Entity>> SocialListeners;
    /// The game's own screen that shows the board; may be empty.
    engine::Handle<LeaderboardScreen> Board;
    /// Hears each endless score in place of the board when set: the run's replay keeper, which
    /// puts a score on the board only once its replay has proved it.
    std::function<void(std::int64_t)> ScoreKeeper;

    /// Sign-in has finished (OnAuthFinish has been raised).
    bool Finished() const { return finished; }

    /// Starts sign-in.
    void Initialize();
    static bool IsPlayServicesAvailable();
    /// Shows the leaderboard screen; nothing unless signed in.
    void DisplayLeaderboard();
    /// There are no achievements on the local service: nothing to show.
    void DisplayAchievements();
    /// Reports an endless-mode score (through the ScoreKeeper when there is one); nothing
    /// unless signed in.
    void ReportScore(std::int64_t score);

    void Start() override;

private:
    void OnAuthenticationComplete(bool success);
    void ShowListeners(bool shown);

    bool finished = false;
};
