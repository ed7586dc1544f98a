#include "game/menus/VictoryMenu.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/anim/Chain.h"
#include "game/anim/Extensions.h"
#include "game/anim/Fade.h"
#include "game/combat/ComboCounter.h"
#include "game/core/GameplayManager.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/Hero.h"
#include "game/menus/ScrollRow.h"
#include "game/menus/StartMenu.h"
#include "game/menus/VictoryBanner.h"
#include "game/persistence/Cacher.h"
#include "game/skills/Skills.h"
#include "game/social/SocialHandler.h"
#include "game/util/ComponentHelper.h"
#include "game/world/Level.h"

namespace {
/// The screen switches itself off this long after start-up, once its subscription is made.
constexpr float StartUpDisable = 0.02f;
/// The wait before the banner opens: an endless run's tally comes almost at once.
constexpr float InfinityWait = 0.1f;
constexpr float LevelWait = 1;
/// How long the total stands alone before the banner's button works.
constexpr float TotalHold = 0.75f;
/// What the four lines of a level show in a test run.
constexpr int SampleLines[] = {15, 5, 3, -2};
}  // namespace

void VictoryMenu::Start() {
    if (GameplayManager* gm = GameplayManager::Inst) {
        stopSubscription = gm->OnStop.SubscribeScoped([this] { HandleVictory(); });
        // A play begun while the tally is still up (from the command line, a test) takes it
        // away: no screen outlives the run it tallied into the next one.
        preStartSubscription = gm->OnPreStart.SubscribeScoped([this] {
            if (!GetEntity().ActiveSelf()) return;
            StopAllRoutines();
            GetEntity().SetActive(false);
        });
    }
    Active = false;
    Zindles::ComponentHelper::DisableLater(*this, StartUpDisable);
}

void VictoryMenu::OnDestroy() {
    stopSubscription.Release();
    preStartSubscription.Release();
    MonoSingleton::OnDestroy();
}

void VictoryMenu::OnEnable() {
    using Zindles::Extensions;
    if (engine::UiText* total = TotalScore.Get()) total->Color = total->Color.WithAlpha(0);
    if (engine::UiImage* marker = TotalScoreMarker.Get())
        marker->Color = marker->Color.WithAlpha(0);
    if (engine::Button* board = LeaderBoard.Get()) {
        // A panel group on the button fades its label with it; else the image alone.
        if (auto* panel = board->GetEntity().GetComponent<engine::PanelGroup>())
            panel->Alpha = 0;
        else if (auto* image = board->GetEntity().GetComponent<engine::UiImage>())
            image->Color = image->Color.WithAlpha(0);
        board->Interactable = false;
    }
    Active = true;
}

void VictoryMenu::OnDisable() { Active = false; }

std::string VictoryMenu::LineText(std::string_view label, int score) {
    std::string text;
    for (char c : label) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += score < 0 ? " - " : " + ";
    // Widened first: the magnitude of the most negative int does not fit an int.
    text += std::to_string(std::llabs(static_cast<long long>(score)));
    return text;
}

VictoryMenu::Tally VictoryMenu::LevelTally(int current, int max, int combos, int fireflies,
                                           bool tutorialAgain) {
    Tally tally;
    tally.Banner = "CLEAR! ";
    if (tutorialAgain) return tally;  // the lesson gives no points a second time
    const int best = current == max ? MaxLevelBonus : 0;
    const long long subtotal = static_cast<long long>(best) + combos + fireflies;
    const long long penalty =
        std::min(static_cast<long long>(RerunPenaltyPerLevel) * (max - current), subtotal);
    tally.Score = subtotal - penalty;
    tally.Lines = {{"MAX LEVEL CLEARED", best},
                   {"COMBO KILLS", combos},
                   {"FIREFLIES ALIVE", fireflies},
                   {"RERUN PENALTY", static_cast<int>(-penalty)}};
    return tally;
}

VictoryMenu::Tally VictoryMenu::InfinityTally(int kills, int combos) {
    Tally tally;
    tally.Score = static_cast<std::int64_t>(kills) + combos;
    tally.Lines = {{"TOTAL KILLS", kills}, {"COMBO KILLS", combos}};
    tally.Banner = "SCORE: " + std::to_string(tally.Score);
    return tally;
}

void VictoryMenu::HandleVictory(bool test) {
    const GameplayManager* gm = GameplayManager::Inst;
    if (!gm) return;
    if (gm->Failed() && !gm->InfinityMode && !test) return;
    GetEntity().SetActive(true);
    // A tally still running from before is cut off, never run twice over.
    StopAllRoutines();
    ClearLines();
    if (auto* panel = GetEntity().GetComponent<engine::PanelGroup>()) panel->Alpha = 1;
    const int combos = ComboCounter::Inst ? ComboCounter::Inst->TotalCombo() : 0;
    std::vector<Zindles::MacroPtr> lines;
    Tally tally;
    Zindles::MacroPtr closing;
    if (gm->InfinityMode) {
        const int kills = Level::Inst ? Level::Inst->InfinityGoal.TotalKills() : 0;
        tally = InfinityTally(kills, combos);
        closing = InfinityClosing(tally.Score);
    } else {
        const Hero* hero = Hero::Inst;
        const int fireflies = hero && hero->HealthAndDashes ? hero->HealthAndDashes->FireflyCount() : 0;
        const bool tutorialAgain = gm->TutorialMode && Skills::Steal.Bought();
        tally = Level::Inst ? LevelTally(Level::Inst->Current, Level::Inst->Max, combos, fireflies,
                                         tutorialAgain)
                            : Tally{};
        if (test && !tutorialAgain)
            for (std::size_t i = 0; i < tally.Lines.size(); ++i) tally.Lines[i].Score = SampleLines[i];
        closing = LevelClosing(tally.Score);
        Award(tally.Score);
    }
    for (const Tally::Line& line : tally.Lines)
        if (Zindles::MacroPtr macro = CreateAndGetMacro(line.Label, line.Score))
            lines.push_back(std::move(macro));
    total = tally.Score;
    if (VictoryBanner* banner = Banner.Get()) banner->SetText(tally.Banner);
    Present(std::move(lines), std::move(closing), gm->InfinityMode ? InfinityWait : LevelWait);
}

Zindles::MacroPtr VictoryMenu::InfinityClosing(std::int64_t score) {
    Zindles::MacroPtr fade;
    if (engine::Button* board = LeaderBoard.Get()) {
        board->Interactable = true;
        if (board->GetEntity().GetComponent<engine::PanelGroup>())
            fade = Zindles::Fade::To(1, LineFade)->Using<engine::PanelGroup>()->On(board->EntityPtr());
        else
            fade = Zindles::Fade::To(1, LineFade)->Using<engine::UiImage>()->On(board->EntityPtr());
    }
    // A report that cannot be made is the service's to log; the tally goes on regardless.
    if (SocialHandler* social = SocialHandler::Inst; social && social->Authenticated)
        social->ReportScore(score);
    return fade ? fade : Zindles::Chain::Sequence({});
}

Zindles::MacroPtr VictoryMenu::LevelClosing(std::int64_t score) {
    if (engine::UiText* total = TotalScore.Get()) total->Text = std::to_string(score);
    std::vector<Zindles::MacroPtr> parts;
    if (engine::UiText* total = TotalScore.Get())
        parts.push_back(Zindles::Fade::To(1, LineFade)->Using<engine::UiText>()->On(total->EntityPtr()));
    if (engine::UiImage* marker = TotalScoreMarker.Get())
        parts.push_back(
            Zindles::Fade::To(1, LineFade)->Using<engine::UiImage>()->On(marker->EntityPtr()));
    parts.push_back(Zindles::MacroArg(TotalHold).Get());
    return Zindles::Chain::Spawn(std::move(parts));
}

void VictoryMenu::Award(std::int64_t score) {
    // Neither save may stop the flow: a screen left up with Active set would keep the start
    // menu away for good, and the subscribers after this one would never hear the run end.
    try {
        if (Skills* skills = Skills::Inst) skills->AddSkillPoints(static_cast<int>(score));
    } catch (const std::exception& e) {
        engine::Log::Error("Victory: the skill points could not be saved: ", e.what());
    }
    try {
        if (Level* level = Level::Inst; level && !level->IncrementMaxLevel())
            engine::Log::Error("Victory: the level reached could not be saved");
    } catch (const std::exception& e) {
        engine::Log::Error("Victory: the level reached could not be saved: ", e.what());
    }
}

Zindles::MacroPtr VictoryMenu::CreateAndGetMacro(std::string_view text, int score) {
    if (score == 0 || !Cacher::Inst || !ScoreRow) return nullptr;
    engine::Entity* content = ScoreContent.Get();
    const std::size_t above = LinesMade();
    ScrollRow* row = Cacher::Inst->Reuse<ScrollRow>(ScoreRow, content);
    if (!row) return nullptr;
    engine::Entity& e = row->GetEntity();
    // Below the lines made before it, so they stand in the order they were made.
    if (auto* rect = e.GetComponent<engine::UiRect>())
        rect->SetAnchoredPosition({0, -RowSpacing * static_cast<float>(above)});
    row->SetText(LineText(text, score));
    e.SetLocalScale({1, 1, 1});
    if (row->RowText) row->RowText->Color = row->RowText->Color.WithAlpha(0);
    return Zindles::Fade::To(1, LineFade)->Using<engine::UiText>()->On(&e);
}

void VictoryMenu::Present(std::vector<Zindles::MacroPtr> lines, Zindles::MacroPtr closing,
                          float wait) {
    std::vector<Zindles::MacroPtr> steps;
    steps.push_back(Zindles::MacroArg(wait).Get());
    steps.push_back(Zindles::MacroArg([this] {
                        if (VictoryBanner* banner = Banner.Get()) banner->Expand();
                    }).Get());
    for (Zindles::MacroPtr& line : lines) steps.push_back(std::move(line));
    if (closing) steps.push_back(std::move(closing));
    steps.push_back(Zindles::MacroArg([this] {
                        if (VictoryBanner* banner = Banner.Get()) banner->Activate();
                    }).Get());
    Zindles::Chain::Sequence(std::move(steps))->Start(*this);
}

void VictoryMenu::DismissAndShowMainMenu() {
    if (!Active) return;  // a second press while the screen closes
    engine::AudioBus::Post("ui_start", EntityPtr());
    if (VictoryBanner* banner = Banner.Get()) banner->Dismiss();
    Active = false;
    StopAllRoutines();
    Zindles::Chain::Sequence({DismissDelay,
                              Zindles::Fade::To(0, DismissFade)->Using<engine::PanelGroup>(),
                              [this] { GetEntity().SetActive(false); }})
        ->Start(*this);
    if (StartMenu::Inst) StartMenu::Inst->ShowMenu();
}

std::size_t VictoryMenu::LinesMade() const {
    std::size_t made = 0;
    if (const engine::Entity* content = ScoreContent.Get())
        for (const engine::Entity* child : content->Children())
            made += child->ActiveSelf() && child->GetComponent<ScrollRow>() ? 1 : 0;
    return made;
}

void VictoryMenu::ClearLines() {
    engine::Entity* content = ScoreContent.Get();
    if (!content) return;
    for (engine::Entity* child : content->Children())
        if (auto* row = child->GetComponent<ScrollRow>(); row && child->ActiveSelf()) row->Disable();
}

std::vector<std::string> VictoryMenu::Lines() const {
    std::vector<std::string> shown;
    const engine::Entity* content = ScoreContent.Get();
    if (!content || !GetEntity().ActiveInHierarchy()) return shown;
    for (const engine::Entity* child : content->Children()) {
        if (!child->ActiveSelf()) continue;
        // A line counts from the moment it begins to fade in.
        if (const auto* row = child->GetComponent<ScrollRow>();
            row && row->RowText && row->RowText->Color.a > 0)
            shown.push_back(row->RowText->Text);
    }
    return shown;
}
