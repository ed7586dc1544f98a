// The competent player: from launch it plays the endless mode, hits what lies ahead, and starts
// the next play once the last has ended, with the start menu out of the way as for a player.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/platform/ScratchFolder.h"

namespace {

class AutoplayTest : public ScratchFolder {};

TEST_F(AutoplayTest, PlaysEndlessRunsBackToBackAndStrikesWhatLiesAhead) {
    const std::string dump = (root / "dump.jsonl").string();
    const std::string dataDir = data.string();
    const std::vector<const char*> argv = {"velmora",      "--headless",     "--mute",
                                           "--frames",     "7200",           "--seed",
                                           "1",            "--skills",       "Steal",
                                           "--autoplay",   "--data-dir",     dataDir.c_str(),
                                           "--dump",       dump.c_str(),     "--dump-every",
                                           "30"};
    velmora::Options options;
    ASSERT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
    {
        velmora::GameRunner runner(options);
        ASSERT_EQ(runner.Prepare(), "");
        EXPECT_EQ(runner.Run(), 0);
    }
    int playsBegun = 0, mostHits = 0;
    bool wasInPlay = false, menuOverPlay = false;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json f = nlohmann::json::parse(line);
        const bool inPlay = f["play"]["inProgress"].get<bool>();
        if (inPlay && !wasInPlay) ++playsBegun;
        wasInPlay = inPlay;
        if (inPlay && f["screen"] == "start") menuOverPlay = true;
        if (f["stats"].is_object()) mostHits = std::max(mostHits, f["stats"]["hits"].get<int>());
    }
    EXPECT_GE(playsBegun, 2) << "a new play once the last one ended";
    EXPECT_GT(mostHits, 0) << "it strikes the enemies ahead";
    EXPECT_FALSE(menuOverPlay) << "the start menu makes way for the play";
}

}  // namespace
