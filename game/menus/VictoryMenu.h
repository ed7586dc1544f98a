#pragma once
// VictoryMenu: when a run ends, tallies it line by line under a banner, turns the score into skill
// points (a numbered level) or reports it to the leaderboard (the endless mode), and waits for the
// player to go back to the start menu.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/anim/Macro.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Button;
class Entity;
class Template;
class UiImage;
class UiText;
}  // namespace engine
class VictoryBanner;

class VictoryMenu : public MonoSingleton<VictoryMenu> {
public:
    /// Points for clearing the highest level reached.
    static constexpr int MaxLevelBonus = 15;
    /// Points taken off per level below the highest.
    static constexpr int RerunPenaltyPerLevel = 2;
    static constexpr float LineFade = 0.25f;
    static constexpr float DismissDelay = 0.2f;
    static constexpr float DismissFade = 0.5f;

    /// What a run comes to: the lines in order, the score and the banner's message.
    struct Tally {
        struct Line {
            std::string Label;
            int Score = 0;
        };
        std::vector<Line> Lines;
        std::int64_t Score = 0;
        std::string Banner;
    };

    engine::Handle<VictoryBanner> Banner;
    /// The template of one tally line (a ScrollRow).
    engine::Template* ScoreRow = nullptr;
    engine::Handle<engine::Entity> ScoreContent;
    engine::Handle<engine::UiText> TotalScore;
    engine::Handle<engine::UiImage> TotalScoreMarker;
    engine::Handle<engine::Button> LeaderBoard;
    /// Interface units from one tally line down to the next.
    float RowSpacing = 80;
    /// True while the screen is up; the start menu does not show itself meanwhile.
    bool Active = false;

    void HandleVictory() { HandleVictory(false); }
    /// Builds and runs the tally. With `test` the screen also follows a lost level, and the four
    /// lines of a level show sample values.
    void HandleVictory(bool test);
    /// Closes the screen and asks the start menu to show itself.
    void DismissAndShowMainMenu();

    /// The score of the last tally (the total of a level, an endless run's score).
    std::int64_t Total() const { return total; }
    /// The tally lines shown now (begun to fade in), top first.
    std::vector<std::string> Lines() const;
    /// The text of one line: "COMBO KILLS + 3", "RERUN PENALTY - 4".
    static std::string LineText(std::string_view label, int score);
    /// The tally of a numbered level (or the tutorial).
    static Tally LevelTally(int current, int max, int combos, int fireflies, bool tutorialAgain);
    static Tally InfinityTally(int kills, int combos);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Zindles::MacroPtr CreateAndGetMacro(std::string_view text, int score);
    Zindles::MacroPtr InfinityClosing(std::int64_t score);
    Zindles::MacroPtr LevelClosing(std::int64_t score);
    void Award(std::int64_t score);
    /// Gives the lines of an earlier tally back to the pool.
    void ClearLines();
    std::size_t LinesMade() const;
    void Present(std::vector<Zindles::MacroPtr> lines, Zindles::MacroPtr closing, float wait);

    engine::Subscription stopSubscription;
    engine::Subscription preStartSubscription;
    std::int64_t total = 0;
};
