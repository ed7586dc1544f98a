// The careless player: seeded runs from launch that reach the menus, the tutorial and play with
// nothing breached, and a breach of each kind it watches for caught as it happens.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LiveGame.h"
#include "app/GameRunner.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/ScratchFolder.h"
#include "game/hero/Hero.h"

namespace {

// The two tests on this fixture work in a scratch folder: one lets GameRunner play whole seeded
// runs and reads the screens back from the dump file, the other steps a LiveGame and calls
// Monkey::Check by hand with time steps of its choosing. The option test needs neither folder nor
// game.
class MonkeyTest : public ScratchFolder {};

TEST_F(MonkeyTest, SeededRunsGoThroughTheScreensWithNothingBreached) {
    const std::string dump = (root / "dump.jsonl").string();
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(seed);
        // A data folder for each seed, so nothing saved by one run carries into the next.
        const std::string dataDir = (root / seed).string();
        const std::vector<const char*> argv = {"velmora", "--headless", "--mute", "--frames",
                                               "8000", "--seed", seed, "--monkey", seed,
                                               "--data-dir", dataDir.c_str(), "--dump",
                                               dump.c_str(), "--dump-every", "20"};
        velmora::Options options;
        ASSERT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
        {
            // The runner goes before options, which it refers to, and before the dump is opened
            // for reading.
            velmora::GameRunner runner(options);
            ASSERT_EQ(runner.Prepare(), "");
            EXPECT_EQ(runner.Run(), 0);
        }
        // A screen visited twice counts once: the set holds different names, taken from every 20th
        // frame.
        std::set<std::string> screens;
        std::ifstream in(dump);
        for (std::string line; std::getline(in, line);)
            screens.insert(nlohmann::json::parse(line)["screen"].get<std::string>());
        EXPECT_GE(screens.size(), 4u) << "it gets about: the tutorial, menus, popups, play";
    }
}

TEST_F(MonkeyTest, EachWatchedBreachIsCaughtTheFrameItHolds) {
    apptest::LiveGame game;
    // Past the tutorial, whose lessons may freeze time: the start menu, nothing holding time.
    ASSERT_EQ(game.Start(data.string(), {"--frames", "100000", "--skills", "Steal"}), "");
    game.Frames(120);
    engine::Scene& scene = game.Runner().GetScene();
    velmora::Monkey monkey(9);
    EXPECT_FALSE(monkey.Check(scene, 1.0 / 60)) << "a fresh launch holds";

    // Slow time that nothing holds: let through for two seconds, caught after.
    engine::Time::SetScale(0.5f);
    // No frame is stepped here, only the time handed in counts: 1.5 s is still under the two
    // seconds, and the next call brings it to 2.5 s.
    EXPECT_FALSE(monkey.Check(scene, 1.5));
    const auto slow = monkey.Check(scene, 1.0);
    ASSERT_TRUE(slow);
    EXPECT_NE(slow->find("time scale"), std::string::npos) << *slow;
    engine::Time::SetScale(1);
    EXPECT_FALSE(monkey.Check(scene, 1.0 / 60)) << "back at full speed, the count starts again";

    const engine::Vec3 at = Hero::Inst->GetEntity().Position();
    // One broken coordinate is enough; y and z keep their values.
    Hero::Inst->GetEntity().SetPosition({std::numeric_limits<float>::quiet_NaN(), at.y, at.z});
    const auto lost = monkey.Check(scene, 1.0 / 60);
    ASSERT_TRUE(lost);
    EXPECT_NE(lost->find("hero"), std::string::npos) << *lost;
    Hero::Inst->GetEntity().SetPosition(at);
}

TEST(MonkeyOptionTest, TheSeedIsAWholeNumber) {
    for (const char* bad : {"-1", "x", "1.5", ""}) {
        velmora::Options options;
        const char* argv[] = {"velmora", "--monkey", bad};
        // Parse returns an empty string on success, so finding the option's name shows both that
        // the value was refused and that the message says where.
        EXPECT_NE(options.Parse(3, argv).find("--monkey"), std::string::npos) << bad;
    }
    velmora::Options options;
    const char* argv[] = {"velmora", "--monkey", "42"};
    EXPECT_EQ(options.Parse(3, argv), "");
    EXPECT_EQ(options.MonkeySeed, 42u);
}

}  // namespace
