#pragma once
// The menus: the loading cover, the start menu and the pages it slides to, the pause button and
// its popup, the victory screen, the leaderboard screen and the games-service sign-in.
//
// Buttons by entity name (what `F click NAME` presses): start menu "Play", "Previous", "Next",
// "Endless", "Tutorial", "Skill", "Leaderboard", "Settings" (its panel's controls are listed in
// SettingsContent.h); the skill page's "Back"; in play "Pause";
// the victory screen's "Continue" and "Leaderboard"; the leaderboard screen's "Close". The
// popups' pooled buttons go by their labels: "Ready", "Resume", "Cancel".
#include <functional>

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// Registers the template of a victory tally line.
void RegisterMenuTemplates(engine::Scene& scene);

/// The games-service sign-in (its leaderboard screen comes with it).
engine::Entity* BuildSocialHandler(engine::Scene& scene);
/// The cover shown at launch.
engine::Entity* BuildLoadingScreen(engine::Scene& scene);
/// The start menu and the skill menu page above it, on the sliding container.
engine::Entity* BuildMainMenu(engine::Scene& scene);
/// The pause button shown in play.
engine::Entity* BuildPauseMenu(engine::Scene& scene);
engine::Entity* BuildVictoryMenu(engine::Scene& scene);

}  // namespace content
