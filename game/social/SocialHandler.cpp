/*
 * Signs in after a delay and gates the leaderboard on the result. Initialize either asks the games
 * service to sign in or reports a failure at once; both ways end in OnAuthenticationComplete,
 * which stores the result and updates the listeners. DisplayLeaderboard and ReportScore do nothing
 * while Authenticated is false.
 */
#include "game/social/SocialHandler.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/GamesService.h"
#include "game/menus/LeaderboardScreen.h"

void SocialHandler::Start() {
    ShowListeners(Authenticated);
    if (!Initialized) Schedule([this] { Initialize(); }, SignInDelay);
}

void SocialHandler::Initialize() {
    engine::Log::Info("Init SocialHandler");
    Initialized = true;
    if (IsPlayServicesAvailable()) {
        engine::GamesService::Current().SignIn(
            [this](bool success) { OnAuthenticationComplete(success); });
    } else {
        engine::Log::Info("Google Play is not supported!");
        // Reported as a failed sign-in, so whoever waits for OnAuthFinish still goes on without
        // the service.
        OnAuthenticationComplete(false);
    }
}

bool SocialHandler::IsPlayServicesAvailable() {
    return engine::GamesService::Current().IsAvailable();
}

void SocialHandler::OnAuthenticationComplete(bool success) {
    engine::Log::Info("Logging is ", success ? "True" : "False");
    Authenticated = success;
    ShowListeners(success);
    // Set before the event is raised, so a handler that asks Finished() already gets true.
    finished = true;
    OnAuthFinish.Raise();
}

void SocialHandler::ShowListeners(bool shown) {
    for (const auto& listener : SocialListeners)
        if (engine::Entity* e = listener.Get()) e->SetActive(shown);
}

void SocialHandler::DisplayLeaderboard() {
    if (!Authenticated) return;
    if (LeaderboardScreen* board = Board.Get())
        board->Show(engine::GamesService::Current().TopScores(LeaderboardId));
}

void SocialHandler::DisplayAchievements() {}

void SocialHandler::ReportScore(std::int64_t score) {
    if (!Authenticated) return;
    if (ScoreKeeper) {
        ScoreKeeper(score);
        return;
    }
    engine::GamesService::Current().ReportScore(LeaderboardId, score);
}
