// A scripted player's tap at a world point is a throw: the real game, headless, read back from
// the state dump.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/platform/ScratchFolder.h"

namespace {

// Runs a whole game from a command line and judges it by what it wrote. Play saves the script,
// runs the game to its last frame, then reads the dump into one JSON object per frame. The test
// walks those frames in order to find the throw, the time the kunai is in flight and the final
// count.
class ThrowScriptTest : public ScratchFolder {
protected:
    std::vector<nlohmann::json> Play(const std::string& script, int frames) {
        const std::string input = (root / "input.txt").string();
        const std::string dump = (root / "dump.jsonl").string();
        std::ofstream(input) << script;
        const std::string framesText = std::to_string(frames);
        // Named strings, because argv keeps plain pointers into them and they must live until the
        // options are parsed.
        const std::string dataDir = data.string();
        std::vector<const char*> argv = {
            "velmora",    "--headless",   "--mute",  "--frames",    framesText.c_str(),
            "--start",    "level",        "--input", input.c_str(), "--dump",
            dump.c_str(), "--dump-every", "1",       "--data-dir",  dataDir.c_str()};
        velmora::Options options;
        EXPECT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
        {
            // The inner scope destroys the runner before the dump is opened, so everything it
            // wrote is on disk by then.
            velmora::GameRunner runner(options);
            EXPECT_EQ(runner.Prepare(), "");
            EXPECT_EQ(runner.Run(), 0);
        }
        std::vector<nlohmann::json> frames_;
        std::ifstream in(dump);
        for (std::string line; std::getline(in, line);)
            frames_.push_back(nlohmann::json::parse(line));
        return frames_;
    }
};

TEST_F(ThrowScriptTest, ATapAtAWorldPointThrowsAKunaiThatFliesAndIsGoneByItsLifetime) {
    // At frame 150 the script taps world point (60, 6). Release comes before frame 175 and four
    // seconds are 240 frames, so the flight ends by about frame 415, inside the 500 played.
    const auto frames = Play("150 tap-world 60 6\n", 500);
    ASSERT_EQ(frames.size(), 500u);
    int throws = 0, firstInFlight = 0;
    double flightStart = 0, flightEnd = 0;  // game time: a hit pause on the way stretches frames
    for (const auto& f : frames) {
        for (const auto& name : f["audio"]) throws += name == "kova_throw_single" ? 1 : 0;
        if (f["projectiles"].get<int>() > 0) {
            // 0 stands for no kunai seen yet, which is unambiguous because the tap comes much
            // later than frame 0.
            if (!firstInFlight) {
                firstInFlight = f["frame"];
                flightStart = f["time"];
            }
            flightEnd = f["time"];
        }
        ASSERT_TRUE(f.contains("combo"));
        EXPECT_EQ(f["combo"]["kills"], 0);
        EXPECT_EQ(f["combo"]["finished"], 0);
    }
    EXPECT_EQ(throws, 1);
    EXPECT_GT(firstInFlight, 150);
    EXPECT_LT(firstInFlight, 175) << "released within the throw pose";
    EXPECT_NEAR(flightEnd - flightStart, 4.0, 2.0 / 60) << "four seconds, hitting nothing";
    EXPECT_EQ(frames.back()["hero"]["kunai"], 4);
    EXPECT_EQ(frames.back()["hero"]["kunaiMax"], 5);
}

}  // namespace
