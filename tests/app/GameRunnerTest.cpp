// Start-up of a run as a machine may offer it: no sound device, a data folder an earlier run
// (or an intruder) left things in, and a process that ran something before.
#include "app/GameRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "engine/platform/DataFolder.h"
#include "game/persistence/DataSaver.h"
#include "game/skills/Skills.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class GameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velmora-runner-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        engine::DataFolder::Reset();
        fs::remove_all(dir);
    }

    /// Runs a few headless frames; the exit status, with what the run printed kept in `printed`.
    int Run(std::vector<const char*> extra = {}) {
        const std::string data = (dir / "data").string();
        dump = (dir / "dump.jsonl").string();
        std::vector<const char*> argv = {"velmora",    "--headless", "--frames", "3",
                                         "--data-dir", data.c_str(), "--dump",   dump.c_str()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        Options options;
        EXPECT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
        testing::internal::CaptureStderr();
        int status = -1;
        {
            GameRunner runner(options);
            EXPECT_EQ(runner.Prepare(), "");
            status = runner.Run();
        }
        printed = testing::internal::GetCapturedStderr();
        return status;
    }
    nlohmann::json LastDump() const {
        std::ifstream in(dump);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return nlohmann::json::parse(last);
    }

    fs::path dir;
    std::string dump;
    std::string printed;
};

TEST_F(GameRunnerTest, WithoutASoundDeviceTheRunWarnsAndPlaysOn) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "velmora-no-such-device", 1);
    const int status = Run();
    if (before)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");

    EXPECT_EQ(status, 0);
    EXPECT_NE(printed.find("[warning] no sound device, playing on without sound"),
              std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("[fatal]"), std::string::npos) << printed;
    EXPECT_EQ(LastDump()["frame"], 3);
}

TEST_F(GameRunnerTest, ARunStartsFromAFreshDataFolderAndClearsLeftovers) {
    const fs::path data = dir / "data";
    engine::DataFolder::SetPath(data.string());
    ASSERT_TRUE(DataSaver<Skills::SavedSkills>("skillzers.dat").Save({7, {"Steal"}}));
    // Interrupted writes, and a link planted where the next skill save would start.
    std::ofstream(dir / "victim") << "not the game's";
    fs::create_symlink(dir / "victim", data / "skillzers.dat.tmp");
    std::ofstream(data / "cacher.dat.tmp") << "half a save";
    // What an earlier run in this process taught the folder must not reach this one.
    engine::DataFolder::SetPath((dir / "elsewhere").string());
    engine::DataFolder::RefuseReads([](std::string_view) { return true; });

    ASSERT_EQ(Run({"--mute"}), 0);
    EXPECT_EQ(LastDump()["skills"]["points"], 7) << "the run read its own save";
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "skillzers.dat.tmp")));
    EXPECT_FALSE(fs::exists(data / "cacher.dat.tmp"));
    std::ifstream victim(dir / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "not the game's");
}

}  // namespace
}  // namespace velmora
