#pragma once
// LeaderboardScreen: the endless mode's leaderboard, drawn by the game: one row per kept score
// (rank, score, the day it was set), best first, with the player's own best lit up. An empty
// board says so. A score kept with its replay has a button to watch the run that made it. It
// fades in over the menus and closes with its button, Escape or Back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/GamesService.h"

namespace engine {
class Button;
class PanelGroup;
class UiImage;
class UiText;
}  // namespace engine

class LeaderboardScreen : public engine::Component {
public:
    static constexpr const char* EmptyText = "No scores yet. Run the endless mode!";

    /// One row of the board.
    struct Row {
        engine::Handle<engine::Entity> Root;
        engine::Handle<engine::UiText> Rank;
        engine::Handle<engine::UiText> Score;
        engine::Handle<engine::UiText> Date;
        /// Lit behind the player's own best.
        engine::Handle<engine::UiImage> Highlight;
        /// Plays the score's run back; shown only for a score kept with its replay.
        engine::Handle<engine::Button> Watch;
    };

    /// The screen's panel (on this entity).
    engine::Handle<engine::PanelGroup> PanelGroup;
    /// The rows, top first; a board longer than this shows its best only.
    std::vector<Row> Rows;
    /// Shown instead of the rows when the board is empty.
    engine::Handle<engine::UiText> Empty;
    /// The scene binds its click to Hide.
    engine::Handle<engine::Button> Close;

    /// A row's watch button was pressed: the name of the replay to play, and the frame of the
    /// row's score in it (0: the replay's own score).
    engine::Event<std::string, long> OnWatch;

    /// Fills the rows from `scores` (best first) and fades the screen in.
    void Show(const std::vector<engine::GamesService::Score>& scores);
    void Hide();
    /// Asks for the run of row `row` (top is 0) to be played, if it has one.
    void Watch(int row);
    /// The screen is up or fading in.
    bool Up() const { return up; }
    /// The row lit as the player's best, or -1.
    int HighlightedRow() const { return highlighted; }

    void Update() override;

private:
    void Fill(const std::vector<engine::GamesService::Score>& scores);
    static void Show(const engine::Handle<engine::Entity>& e, bool shown);

    bool up = false;
    int highlighted = -1;
    struct RowReplay {
        std::string File;
        long Frame = 0;  // the frame of File the row's score came on; 0: the file's own
    };
    std::vector<RowReplay> replays;  // each row's replay, as filled
};
