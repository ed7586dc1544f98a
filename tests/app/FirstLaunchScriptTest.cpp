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

// The tutorial platform follows the menu platform at x 42: its markers stand at
// fixed points of the world. Each lesson holds the game still until its gesture, so the frames
// only need to fall after the lesson has begun.
constexpr const char* Script =
    // the kunai lesson: the enemy ahead, then any tap past the counter
    "210 tap-world 78 1.4\n"
    "240 tap-world 60 10\n"
    // three dashes: up, the air dash after the firefly's prompt, down through the flyer
    "340 hold-world 82 8\n"
    "400 tap-world 60 10\n"
    "440 hold-world 100 13.5\n"
    "500 hold-world 100 3.4\n"
    // the shield enemy turns the dash away and strikes; the escape; the finishing throw
    "640 hold-world 120 1.4\n"
    "740 tap-world 60 10\n"
    "790 hold-world 128 10\n"
    "860 tap-world 135 1.4\n"
    // the victory screen, then the skill lesson's four buttons
    "1115 click Continue\n"
    "1200 click Skill\n"
    "1300 click Steal\n"
    "1340 click Buy\n"
    "1380 click Back\n"
    // level 1 from the start menu: a dash over the thorns into the fighter at x 307, one over
    // the raised shelf down into the hollow at 370, and one through the two at 411 and 428
    "1450 click Play\n"
    "1500 click Ready\n"
    "1590 hold-world 307.5 2.2 12\n"
    "1650 hold-world 370.5 -0.9 12\n"
    "1750 hold-world 457 1.8 12\n"
    "1960 click Continue\n";
constexpr int Frames = 2300;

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
