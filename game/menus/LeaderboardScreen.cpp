/*
 * Shows a list of scores in a fixed set of rows and fades the screen in and out. Show fills the
 * rows before the fade, and Fill also notes each row's replay, which Watch later hands to its
 * listeners. The up flag drops as soon as Hide begins, so Escape and Watch are ignored during the
 * fade-out.
 */
#include "game/menus/LeaderboardScreen.h"

#include <algorithm>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/menus/ModalFade.h"

void LeaderboardScreen::Show(const std::vector<engine::GamesService::Score>& scores) {
    GetEntity().SetActive(true);
    // Stops what an earlier Hide may have left running, whose end would switch the reopened screen
    // off.
    StopAllRoutines();
    Fill(scores);
    up = true;
    ModalFade::In(*this, PanelGroup.Get());
    engine::AudioBus::Post("ui_start", EntityPtr());
}

void LeaderboardScreen::Hide() {
    if (!up) return;
    up = false;
    StopAllRoutines();
    // The entity is switched off only when the fade is over, since it carries the panel being
    // faded.
    ModalFade::Out(*this, PanelGroup.Get(), [this] { GetEntity().SetActive(false); });
}

void LeaderboardScreen::Watch(int row) {
    if (!up || row < 0 || static_cast<std::size_t>(row) >= replays.size()) return;
    if (replays[row].File.empty()) return;
    engine::AudioBus::Post("ui_start", EntityPtr());
    OnWatch.Raise(replays[row].File, replays[row].Frame);
}

void LeaderboardScreen::Update() {
    if (up && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}

void LeaderboardScreen::Show(const engine::Handle<engine::Entity>& e, bool shown) {
    if (engine::Entity* entity = e.Get()) entity->SetActive(shown);
}

void LeaderboardScreen::Fill(const std::vector<engine::GamesService::Score>& scores) {
    const std::string me = engine::GamesService::Current().PlayerName();
    highlighted = -1;
    // Starts every row with an empty replay, so a shorter list leaves no earlier run behind on an
    // unfilled row.
    replays.assign(Rows.size(), RowReplay{});
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        Row& row = Rows[i];
        // With ten rows and three scores, rows 3 to 9 are hidden; scores beyond the last row are
        // not shown.
        const bool filled = i < scores.size();
        Show(row.Root, filled);
        if (!filled) continue;
        const engine::GamesService::Score& score = scores[i];
        replays[i] = {score.Replay, score.ReplayFrame};
        if (engine::Button* watch = row.Watch.Get())
            watch->GetEntity().SetActive(!score.Replay.empty());
        if (row.Rank) row.Rank->Text = "#" + std::to_string(i + 1);
        if (row.Score) row.Score->Text = std::to_string(score.Value);
        if (row.Date) row.Date->Text = score.Date.empty() ? "-" : score.Date;
        // Best first: the first of the player's own scores is their best.
        const bool mine = highlighted < 0 && score.Player == me;
        if (mine) highlighted = static_cast<int>(i);
        if (row.Highlight) row.Highlight->GetEntity().SetActive(mine);
    }
    if (engine::UiText* empty = Empty.Get()) {
        empty->GetEntity().SetActive(scores.empty());
        empty->Text = EmptyText;
    }
}
