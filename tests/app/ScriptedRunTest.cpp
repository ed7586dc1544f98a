// The real game, headless, played by a script: a dash chain through the air and back to the
// ground, read back from the state dump as a player's run would be checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LiveGame.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/platform/ScratchFolder.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"

namespace {

// The status starts at -1, which cannot be mistaken for the 0 that the tests expect from a
// finished run. The frames hold one parsed JSON object per line of the dump.
struct RunResult {
    int status = -1;
    std::vector<nlohmann::json> frames;
};

/// Each run plays in a scratch folder of its own: the script, the dump and the data folder.
class ScriptedRunTest : public ScratchFolder {
protected:
    // Writes the script to disk, runs the game through the same option parsing as a command line,
    // and reads the dump back. The folders belong to the test and not to the call, so a second
    // call in one test finds the progress saved by the first.
    RunResult PlayScript(const std::string& script, int frames,
                         const std::vector<const char*>& extra = {}) {
        const std::string input = (root / "input.txt").string();
        const std::string dump = (root / "dump.jsonl").string();
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game opens it.
        std::ofstream(input) << script;
        // The argument list stores bare pointers, so these strings need names that live until the
        // options are parsed; a temporary's text would already be gone.
        const std::string framesText = std::to_string(frames);
        const std::string dataDir = data.string();
        std::vector<const char*> argv = {"velmora", "--headless", "--mute", "--frames",
                                         framesText.c_str(), "--start", "level", "--input",
                                         input.c_str(), "--dump", dump.c_str(), "--dump-every",
                                         "1", "--data-dir", dataDir.c_str()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        velmora::Options options;
        EXPECT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
        RunResult run;
        {
            // The inner scope destroys the runner before the dump is opened, so whatever it still
            // writes on its way out is in the file by then.
            velmora::GameRunner runner(options);
            EXPECT_EQ(runner.Prepare(), "");
            run.status = runner.Run();
        }
        std::ifstream in(dump);
        for (std::string line; std::getline(in, line);)
            run.frames.push_back(nlohmann::json::parse(line));
        return run;
    }
};

TEST_F(ScriptedRunTest, TheDumpListsTheEnemiesStandingOnTheCourseOnceThePlayStarts) {
    const RunResult run = PlayScript("", 200);
    ASSERT_EQ(run.status, 0);
    // One dump line per frame, as --dump-every 1 asks, so 200 frames give 200 entries and the last
    // one shows frame 200.
    ASSERT_EQ(run.frames.size(), 200u);
    EXPECT_TRUE(run.frames.front()["enemies"].empty()) << "nobody on the course before a play";
    const auto& enemies = run.frames.back()["enemies"];
    ASSERT_FALSE(enemies.empty()) << "the platforms ahead carry enemies";
    for (const auto& e : enemies) {
        const std::string kind = e["kind"];
        // A match at position 0 means the name starts with this prefix; rfind with a limit of 0
        // looks nowhere else.
        EXPECT_EQ(kind.rfind("Enemy/", 0), 0u) << kind;
        EXPECT_FALSE(e["shielder"].get<bool>()) << "level 1 meets no shield bearers";
        EXPECT_GT(e["x"].get<float>(), run.frames.back()["hero"]["x"].get<float>());
        EXPECT_EQ(e["health"], 27);
        EXPECT_EQ(e["initialHealth"], 27);
        EXPECT_EQ(e["state"], "Standing");
        EXPECT_TRUE(e.contains("y"));
    }
}

TEST_F(ScriptedRunTest, ThreeDashesAtTheFightersAheadWinLevelOneAndTheNextStartIsAtTwo) {
    // Seed 8 lays the course with fighters at x 69 and 86 on a step and one at 105 below it;
    // each hold aims at a body, a little short of it where the camera runs on while the hold
    // becomes a dash.
    const std::string script =
        "150 hold-world 69 3.5 12\n"
        "260 hold-world 86 3.5 12\n"
        "330 hold-world 106.5 1.8 12\n";
    // Seed and level are pinned because the script aims at fixed world positions, which fit this
    // layout alone.
    const RunResult run = PlayScript(script, 420, {"--seed", "8", "--level", "1"});
    ASSERT_EQ(run.status, 0);
    int most = 0;
    bool won = false;
    for (const auto& f : run.frames) {
        // Takes the highest count seen in the whole run, and below notes a success in any frame,
        // so the result does not depend on what the last frame still shows.
        most = std::max(most, f["goal"]["count"].get<int>());
        won = won || f["play"]["succeeded"].get<bool>();
    }
    EXPECT_EQ(most, 3);
    EXPECT_TRUE(won);
    EXPECT_EQ(run.frames.back()["level"]["max"], 2);
    EXPECT_FALSE(run.frames.back()["play"]["inProgress"].get<bool>());

    // Plays again in the same data folder, this time without --level, so the level has to come
    // from what the first run saved.
    const RunResult next = PlayScript("", 5);
    EXPECT_EQ(next.frames.back()["level"]["current"], 2) << "cacher.dat kept the level won";
    EXPECT_EQ(next.frames.back()["level"]["max"], 2);
}

TEST_F(ScriptedRunTest, ThreeHoldsChainDashesThroughTheAirAndLandingRefillsThem) {
    // Each hold lasts 12 frames, so the fingers lift at 162, 182 and 202. The first two are up
    // before the next hold goes down at 170 and 190, which gives three separate dashes.
    const RunResult run = PlayScript("# one hold from the ground, two in the air\n"
                                     "150 hold 900 640 12\n"
                                     "170 hold 1000 640 12\n"
                                     "190 hold 1100 640 12\n",
                                     300);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.frames.size(), 300u);

    std::vector<std::string> states;
    std::vector<int> dashes;
    int returns = 0;
    for (const auto& f : run.frames) {
        const auto& hero = f["hero"];
        const std::string state = hero["state"];
        // A new entry whenever the state or the dash counter changes (each chained dash).
        if (states.empty() || states.back() != state || dashes.back() != hero["dashes"]) {
            // The two lists grow together, so entry i of one belongs to entry i of the other. That
            // is also why checking one for emptiness is enough before reading the back of both.
            states.push_back(state);
            dashes.push_back(hero["dashes"]);
        }
        for (const auto& name : f["audio"]) returns += name == "kova_firefly_return" ? 1 : 0;
    }
    EXPECT_EQ(states, (std::vector<std::string>{"AutoPilot", "Running", "Dashing", "Dashing",
                                                "Dashing", "Falling", "Running"}));
    // Read against the states above: each dash takes one from the counter, 3 to 2 to 1 to 0,
    // falling leaves it at 0, and running on the ground brings it back to 3.
    EXPECT_EQ(dashes, (std::vector<int>{3, 3, 2, 1, 0, 0, 3}));
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(run.frames.back()["hero"]["fireflies"], 2);
    EXPECT_TRUE(run.frames.back()["play"]["inProgress"]);
    EXPECT_GT(run.frames.back()["camera"]["x"].get<float>(), 20.0f) << "the camera follows";
}

TEST_F(ScriptedRunTest, LastFrameDumpCarriesTheClock) {
    const RunResult run = PlayScript("", 120);
    ASSERT_FALSE(run.frames.empty());
    const auto& last = run.frames.back();
    EXPECT_EQ(last["frame"], 120);
    // 120 frames at 60 per second make 2.0 seconds, with one frame of tolerance for where the
    // clock is read.
    EXPECT_NEAR(last["time"].get<double>(), 2.0, 1.0 / 60);
    EXPECT_EQ(last["play"]["inProgress"], true);
}

}  // namespace

namespace {

class VictoryRunTest : public ScratchFolder {};

TEST_F(VictoryRunTest, AfterAWonPlayTheHeroPosesRunsTheGuidesAndComesHomeToWait) {
    apptest::LiveGame game;
    // The limit of 5000 frames leaves room for the 240 stepped here and the 3000 at most in the
    // loop below.
    ASSERT_EQ(game.Start(data.string(), {"--frames", "5000", "--start", "level"}), "");
    game.Frames(240);
    ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
    GameplayManager::Inst->EndGame(true);  // as a completed goal would

    std::vector<std::string> seen;
    for (int i = 0; i < 3000; ++i) {
        game.Frames(1);
        // There may be no current state, and the pointer is then null. That is logged as an empty
        // name, so a gap would show up in the sequence.
        const AutoPilotState* s = Hero::Inst->AutoPilot.Current();
        const std::string name = s ? s->Name() : "";
        if (seen.empty() || seen.back() != name) seen.push_back(name);
        // Waiting counts as the end once more than three states have been logged, so an earlier
        // spell of it does not stop the loop too soon.
        if (name == "Waiting" && seen.size() > 3) break;
    }
    // Guards the indexing below, which reads the first two entries and the last two.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "Winning");
    EXPECT_EQ(seen[1], "AutoRunning");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "AutoDashing"), seen.end())
        << "guides carry the victory run";
    EXPECT_EQ(seen[seen.size() - 2], "AutoDashingToMenu") << "the Finish marker sends it home";
    EXPECT_EQ(seen.back(), "Waiting");
}

}  // namespace
