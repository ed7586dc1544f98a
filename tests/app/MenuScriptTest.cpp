// The real game from launch, headless, played by scripts of clicks and touches alone (no --start,
// no --skills) for a player who has bought the first skill: a level won through the start menu
// and its goal popup, tallied into skill points on file, back to the start menu; an endless run
// ended from the pause menu, its score on the local leaderboard. Read back from the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MenuGame.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LocalGamesService.h"
#include "game/social/GPGSIds.h"

namespace {

using Json = nlohmann::json;

class MenuScriptTest : public apptest::MenuGame {
protected:
    std::vector<Json> Play(const std::string& script, int frames) {
        const std::string input = (root / "input.txt").string();
        const std::string dump = (root / "dump.jsonl").string();
        std::ofstream(input) << script;
        const std::string framesText = std::to_string(frames);
        const std::string dataDir = data.string();
        const std::vector<const char*> argv = {
            "velmora",    "--headless", "--mute",       "--frames", framesText.c_str(),
            "--seed",     "1",          "--input",      input.c_str(), "--dump",
            dump.c_str(), "--dump-every", "1",          "--data-dir", dataDir.c_str()};
        velmora::Options options;
        EXPECT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
        {
            velmora::GameRunner runner(options);
            EXPECT_EQ(runner.Prepare(), "");
            EXPECT_EQ(runner.Run(), 0);
        }
        std::vector<Json> out;
        std::ifstream in(dump);
        for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
        return out;
    }
    /// The screens in front, each once per stretch.
    static std::vector<std::string> Screens(const std::vector<Json>& frames) {
        std::vector<std::string> seen;
        for (const Json& f : frames)
            if (seen.empty() || seen.back() != f["screen"]) seen.push_back(f["screen"]);
        return seen;
    }
};

TEST_F(MenuScriptTest, ALevelWonThroughTheMenusBecomesSkillPointsOnFileAndTheMenuComesBack) {
    WriteSkills(0);
    // Seed 1 lays level 1 with fighters at x 51, 105 and 136; each hold aims at a body.
    const std::vector<Json> frames = Play("130 click Play\n"
                                          "175 click Ready\n"
                                          "235 hold-world 51.5 1.8 12\n"
                                          "385 hold-world 105.5 1.8 12\n"
                                          "450 hold-world 136.5 1.8 12\n"
                                          "620 click Continue\n",
                                          1300);
    ASSERT_EQ(frames.size(), 1300u);
    // The victory run is home before Continue is pressed: the start menu follows the tally.
    EXPECT_EQ(Screens(frames), (std::vector<std::string>{"loading", "start", "popup", "play",
                                                         "victory", "start"}));
    const Json* popup = nullptr;
    std::vector<Json> tallies;  // each new state of the victory screen
    for (const Json& f : frames) {
        if (!popup && !f["popup"].is_null()) popup = &f;
        if (!f["victory"].is_null() && (tallies.empty() || tallies.back() != f["victory"]))
            tallies.push_back(f["victory"]);
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)["popup"]["prompt"], "Perform 3 Dash attack");
    EXPECT_EQ((*popup)["popup"]["buttons"], Json::array({"Ready"}));
    ASSERT_EQ(tallies.size(), 3u) << "the lines come one by one";
    EXPECT_EQ(tallies[0]["lines"], Json::array());
    EXPECT_EQ(tallies[1]["lines"], Json::array({"MAX LEVEL CLEARED + 15"}));
    EXPECT_EQ(tallies[2]["lines"], Json::array({"MAX LEVEL CLEARED + 15", "FIREFLIES ALIVE + 1"}));
    EXPECT_EQ(tallies[2]["banner"], "CLEAR! ");
    EXPECT_EQ(tallies[2]["total"], 16);

    const Json& last = frames.back();
    EXPECT_EQ(last["skills"]["points"], 16);
    EXPECT_EQ(SkillsOnFile().Points, 16) << "in skillzers.dat";
    EXPECT_EQ(SkillsOnFile().BoughtSkills, std::vector<std::string>{"Steal"});
    EXPECT_EQ(last["level"]["current"], 2);
    EXPECT_EQ(last["level"]["max"], 2);
    EXPECT_EQ(last["hero"]["autopilot"], "Waiting");
}

TEST_F(MenuScriptTest, AnEndlessRunEndedFromThePauseMenuLeavesItsScoreOnTheLocalLeaderboard) {
    WriteSkills(7);
    const std::vector<Json> frames = Play("130 click Endless\n"
                                          "345 hold-world 86.5 3.5 12\n"
                                          "500 click Pause\n"
                                          "540 click Cancel\n",
                                          700);
    EXPECT_EQ(Screens(frames),
              (std::vector<std::string>{"loading", "start", "play", "pause", "victory"}));
    const Json& last = frames.back();
    EXPECT_EQ(last["victory"]["banner"], "SCORE: 0");
    EXPECT_EQ(last["victory"]["total"], 0);
    EXPECT_EQ(last["timeScale"], 1);
    EXPECT_FALSE(last["play"]["inProgress"].get<bool>());
    EXPECT_TRUE(engine::LocalGamesService().TopScores(GPGSIds::leaderboard_infinity_runners).empty())
        << "not before its replay has proved it";
    // No second process proves it in a test: as at the next launch, the run is played again.
    velmora::ReplayKeeper::ProveWaiting(data.string(), &velmora::GameRunner::ProveReplay);
    const auto board =
        engine::LocalGamesService().TopScores(GPGSIds::leaderboard_infinity_runners);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].Value, 0);
    EXPECT_EQ(board[0].Date.size(), 10u) << board[0].Date;
    EXPECT_FALSE(board[0].Replay.empty());
    EXPECT_EQ(SkillsOnFile().Points, 7) << "the endless mode awards no skill points";
}

TEST_F(MenuScriptTest, AStormOfClicksFasterThanTheFadesLeavesNoScreenStuckAndNoTimeStill) {
    WriteSkills(0);
    // Every button of the menus and the run but the tutorial's (its lessons decide its end),
    // pressed one to a dozen frames apart, Escape and holds in between, for a minute and a half.
    const char* names[] = {"Play",     "Ready", "Pause", "Resume",      "Cancel",
                           "Skill",    "Back",  "Next",  "Previous",    "Continue",
                           "Endless",  "Close", "Leaderboard"};
    std::mt19937 random(7);
    std::string script;
    long long f = 60;
    while (f < 5400) {
        f += 1 + static_cast<long long>(random() % 12);
        script += std::to_string(f) + " click " + names[random() % std::size(names)] + "\n";
        const unsigned r = random() % 100;
        if (r < 8)
            script += std::to_string(f) + " key escape down\n" + std::to_string(f + 1) +
                      " key escape up\n";
        else if (r < 15)
            script += std::to_string(f) + " hold 1100 600 12\n";
    }
    // Then a player who wants the menu back: into the run if a goal waits, out through the
    // pause menu, past the tally.
    for (const char* end : {"Ready", "Resume", "Pause", "Cancel", "Continue", "Close"}) {
        f += 90;
        script += std::to_string(f) + " click " + end + "\n";
    }
    const int frames = static_cast<int>(f) + 2400;
    const std::vector<Json> run = Play(script, frames);
    ASSERT_EQ(run.size(), static_cast<std::size_t>(frames));
    int still = 0, longestStill = 0;
    std::set<std::string> seen;
    for (const Json& j : run) {
        seen.insert(j["screen"].get<std::string>());
        // The hit pause holds time still for at most half a second; the pause popup as long as
        // it is up.
        still = j["timeScale"] == 0 && j["screen"] != "pause" ? still + 1 : 0;
        longestStill = std::max(longestStill, still);
    }
    EXPECT_LE(longestStill, 30);
    for (const char* screen : {"start", "skills", "popup", "pause", "play", "leaderboard"})
        EXPECT_EQ(seen.count(screen), 1u) << "the storm reached " << screen;
    const Json& last = run.back();
    EXPECT_EQ(last["screen"], "start");
    EXPECT_EQ(last["timeScale"], 1);
    EXPECT_FALSE(last["play"]["inProgress"].get<bool>());
    EXPECT_EQ(SkillsOnFile().Points, last["skills"]["points"].get<int>())
        << "what was awarded is on file, once";
}

}  // namespace
