#pragma once
// MenuScreens: which screen takes the player's input now, for the state dump and the tests.
// One name: "loading", "start", "skills", "settings", "popup", "pause", "victory",
// "leaderboard", "tutorial", or "play" when nothing but the game does. During a fade the screen fading in
// is the one named.
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class Popup;

class MenuScreens {
public:
    MenuScreens() = delete;

    static const char* Current(const engine::Scene& scene);
    /// The popup that is up or fading in (not one fading out), or null.
    static Popup* OpenPopup(const engine::Scene& scene);
    /// The labels of the open popup's buttons, positive first.
    static std::vector<std::string> Buttons(const Popup& popup);
};
