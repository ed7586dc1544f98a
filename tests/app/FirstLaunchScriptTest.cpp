// A first-time player, headless, from an empty data folder, played by a script of touches and
// clicks alone (no --start, no --skills): the launch leads into the tutorial, its lessons come in
// order, the run ends on the victory screen, the skill lesson leads through "Skill", the default
// node, "Buy" and "Back" to the first purchase, and then level 1 is played from the start menu,
// won, tallied into skill points in "skillzers.dat", and the start menu comes back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/platform/ScratchFolder.h"
#include "game/persistence/DataSaver.h"
#include "game/skills/Skills.h"

namespace {

using Json = nlohmann::json;

// The tutorial platform follows the menu platform at x 42: its markers stand at fixed points of
// the world. Each lesson holds the game still until its gesture; a hold comes a little after the
// stop, once the camera has settled, since it is placed on the screen as it begins.
constexpr const char* Script =
    // the kunai lesson: the enemy ahead, then any tap past the counter
    "237 tap-world 69 1.4\n"
    "295 tap-world 60 10\n"
    // three dashes: up, the air dash after the firefly's prompt, down through the flyer
    "380 hold-world 80 8\n"
    "460 tap-world 60 10\n"
    "490 hold-world 92 14\n"
    "570 hold-world 92 3.4\n"
    // the shield enemy turns the dash away and strikes; the escape; the finishing throw
    "692 hold-world 112 1.4\n"
    "821 tap-world 60 10\n"
    "851 hold-world 120 10\n"
    "931 tap-world 128 1.4\n"
    // the victory screen once the hero is home, then the skill lesson's four buttons
    "1201 click Continue\n"
    "1293 click Skill\n"
    "1393 click Steal\n"
    "1433 click Buy\n"
    "1473 click Back\n"
    // level 1 from the start menu: a dash over the thorns down into the fighter in the hollow
    // at x 326, one up to the one on the shelf at 381, one over the next thorns into the one
    // at 457
    "1535 click Play\n"
    "1585 click Ready\n"
    "1660 hold-world 326.5 -0.9 12\n"
    "1700 hold-world 381.5 3.8 12\n"
    "1795 hold-world 456.5 2 12\n"
    "2085 click Continue\n";
constexpr int Frames = 2400;

class FirstLaunchScriptTest : public ScratchFolder {
protected:
    std::vector<Json> Play() {
        const std::string input = (root / "input.txt").string();
        const std::string dump = (root / "dump.jsonl").string();
        std::ofstream(input) << Script;
        const std::string frames = std::to_string(Frames);
        const std::string dataDir = data.string();
        const std::vector<const char*> argv = {
            "velmora", "--headless", "--mute", "--frames", frames.c_str(), "--seed", "1",
            "--input", input.c_str(), "--dump", dump.c_str(), "--dump-every", "1",
            "--data-dir", dataDir.c_str()};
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
    /// Each value of `key` once per stretch it holds.
    static std::vector<Json> Stretches(const std::vector<Json>& frames, const char* key) {
        std::vector<Json> seen;
        for (const Json& f : frames)
            if (seen.empty() || seen.back() != f[key]) seen.push_back(f[key]);
        return seen;
    }
};

TEST_F(FirstLaunchScriptTest, TheTutorialLeadsToTheFirstPurchaseAndAWonLevelToSkillPointsOnFile) {
    const std::vector<Json> frames = Play();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(Frames));

    EXPECT_EQ(Stretches(frames, "tutorial"),
              (std::vector<Json>{"", "Starter", "KunaiPractice", "KunaiCounterInfo",
                                 "DashingInstruction", "AttemptingToDashAtShieldEnemy",
                                 "EscapingEnemyRange", "FinishedInstructions", "SkillUsage",
                                 "TutorialFinished", ""}))
        << "the lessons in order; the next run gives the tutorial's platform back";
    EXPECT_EQ(Stretches(frames, "screen"),
              (std::vector<Json>{"loading", "tutorial", "victory", "start", "skills", "start",
                                 "popup", "play", "victory", "start"}));

    // Both victories are a first clear of level 1: the tutorial's with the firefly the shield
    // enemy left, the level's with both.
    std::vector<Json> tallies;
    for (const Json& f : frames)
        if (!f["victory"].is_null() && (tallies.empty() || tallies.back() != f["victory"]))
            tallies.push_back(f["victory"]);
    ASSERT_EQ(tallies.size(), 6u) << "each tally line by line";
    EXPECT_EQ(tallies[0]["lines"], Json::array());
    EXPECT_EQ(tallies[1]["lines"], Json::array({"MAX LEVEL CLEARED + 15"}));
    EXPECT_EQ(tallies[2], (Json{{"banner", "CLEAR! "},
                                {"lines", {"MAX LEVEL CLEARED + 15", "FIREFLIES ALIVE + 1"}},
                                {"total", 16}}))
        << "the tutorial's";
    EXPECT_EQ(tallies[5], (Json{{"banner", "CLEAR! "},
                                {"lines", {"MAX LEVEL CLEARED + 15", "FIREFLIES ALIVE + 2"}},
                                {"total", 17}}))
        << "level 1's";

    // The first purchase is made in the skill menu, with the tutorial's points.
    const Json* bought = nullptr;
    for (const Json& f : frames)
        if (!bought && !f["skills"]["bought"].empty()) bought = &f;
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ((*bought)["screen"], "skills");
    EXPECT_EQ((*bought)["tutorial"], "SkillUsage");
    EXPECT_EQ((*bought)["skills"]["bought"], Json::array({"Steal"}));
    EXPECT_EQ((*bought)["skills"]["points"], 15);

    const Json& last = frames.back();
    EXPECT_EQ(last["screen"], "start");
    EXPECT_EQ(last["hero"]["autopilot"], "Waiting");
    EXPECT_EQ(last["level"]["max"], 2);
    EXPECT_EQ(last["timeScale"], 1);
    const Skills::SavedSkills onFile =
        DataSaver<Skills::SavedSkills>("skillzers.dat").Load(Skills::SavedSkills{});
    EXPECT_EQ(onFile.BoughtSkills, std::vector<std::string>{"Steal"});
    EXPECT_EQ(onFile.Points, 15 + 17) << "the level's points, after the tutorial's paid for Steal";
}

}  // namespace
