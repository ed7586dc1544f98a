// The competent player: from launch it plays the endless mode, kills what lies ahead, starts
// the next play only once the start menu and the view are back as a player would, and reads
// the course (its thorns and gaps) from the game's own objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LiveGame.h"
#include "app/AutoplaySight.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/platform/ScratchFolder.h"
#include "game/core/GameplayManager.h"
#include "game/world/Ground.h"
#include "game/world/PlatformConnector.h"

namespace {

class AutoplayTest : public ScratchFolder {
protected:
    /// Autoplay from launch for `frames`, dumped every half second; with `returning` the
    /// profile counts as past the tutorial.
    std::vector<nlohmann::json> Play(const char* frames, bool returning) {
        const std::string dump = (root / "dump.jsonl").string();
        const std::string dataDir = data.string();
        std::vector<const char*> argv = {"velmora",  "--headless", "--mute",      "--frames",
                                         frames,     "--seed",     "1",           "--autoplay",
                                         "--data-dir", dataDir.c_str(), "--dump", dump.c_str(),
                                         "--dump-every", "30"};
        if (returning) argv.insert(argv.end(), {"--skills", "Steal"});
        velmora::Options options;
        EXPECT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
        {
            velmora::GameRunner runner(options);
            EXPECT_EQ(runner.Prepare(), "");
            EXPECT_EQ(runner.Run(), 0);
        }
        std::vector<nlohmann::json> lines;
        std::ifstream in(dump);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(AutoplayTest, PlaysBackToBackKillingWhatLiesAheadAndStartsOnlyWithTheHeroInView) {
    const std::vector<nlohmann::json> frames = Play("7200", true);
    ASSERT_FALSE(frames.empty());
    int playsBegun = 0, kills = 0, lastKills = 0;
    bool wasInPlay = false, menuOverPlay = false;
    float worstLag = 0;
    for (const nlohmann::json& f : frames) {
        const bool inPlay = f["play"]["inProgress"].get<bool>();
        if (inPlay && !wasInPlay) {
            ++playsBegun;
            // The view brings the hero home before the player goes again: begun while the view
            // still glided back, the hero would start far behind its left edge.
            worstLag = std::min(worstLag, f["hero"]["x"].get<float>() - f["camera"]["x"].get<float>());
        }
        wasInPlay = inPlay;
        if (inPlay && f["screen"] == "start") menuOverPlay = true;
        // Kills count per play and start again at each.
        if (f["stats"].is_object()) {
            const int now = f["stats"]["kills"].get<int>();
            kills += now >= lastKills ? now - lastKills : now;
            lastKills = now;
        }
    }
    EXPECT_GE(playsBegun, 2) << "a new play once the last one ended";
    // One who only dashed on ahead made two or three; this one makes about a dozen.
    EXPECT_GE(kills, 6) << "it kills what it meets";
    EXPECT_FALSE(menuOverPlay) << "the start menu makes way for the play";
    EXPECT_GT(worstLag, -20.0f) << "every play began with the hero in view";
}

TEST_F(AutoplayTest, OnANewProfileTheDemoSkipsTheLessonsWithoutTouchingTheSkillsFile) {
    const std::vector<nlohmann::json> frames = Play("1800", false);
    bool endless = false, lesson = false;
    for (const nlohmann::json& f : frames) {
        endless = endless || (f["play"]["inProgress"] && f["play"]["infinity"]);
        lesson = lesson || f["play"]["tutorial"].get<bool>();
    }
    EXPECT_TRUE(endless) << "the demo plays the endless mode";
    EXPECT_FALSE(lesson) << "no lesson holds it up";
    // The skill counted as bought for the demo is the run's alone.
    EXPECT_FALSE(std::filesystem::exists(File("skillzers.dat")));
}

TEST_F(AutoplayTest, SeesEveryThornStripAndGapOfTheCourseAndGroundOnlyOnPlatforms) {
    apptest::LiveGame game;
    ASSERT_EQ(game.Start(data.string(), {"--frames", "600", "--seed", "3", "--start", "infinity"}),
              "");
    game.Frames(240);
    ASSERT_TRUE(GameplayManager::Inst && GameplayManager::Inst->GameInProgress);
    velmora::AutoplaySight sight;
    sight.Look();
    const auto& chain = PlatformConnector::Inst->Platforms();
    ASSERT_GE(chain.size(), 3u);
    int thorns = 0;
    const Ground* previous = nullptr;
    for (const auto& handle : chain) {
        const Ground* ground = handle.Get();
        ASSERT_NE(ground, nullptr);
        const float start = ground->GetEntity().Position().x;
        // Thorns are entities of the platform tagged so; each one lies within a hazard.
        std::vector<engine::Collider*> colliders;
        ground->GetEntity().GetComponentsInChildren(colliders);
        for (const engine::Collider* c : colliders) {
            if (c->GetEntity().Tag() != "Thorn") continue;
            ++thorns;
            const float x = c->WorldBounds().Center().x;
            const auto* h = sight.HazardWithin(x, x);
            ASSERT_NE(h, nullptr) << "thorns at " << x;
            EXPECT_FALSE(h->Gap);
            EXPECT_LE(h->From, c->WorldBounds().Min.x);
            EXPECT_GE(h->To, c->WorldBounds().Max.x);
        }
        // Open ground in the middle of every platform; none in the gap before it.
        EXPECT_TRUE(sight.GroundAt(start + 1)) << "platform from " << start;
        if (previous) {
            const float previousEnd = previous->EndPosition().x - previous->EndOffset.x;
            if (start > previousEnd + 0.5f) {
                const float middle = (previousEnd + start) / 2;
                EXPECT_FALSE(sight.GroundAt(middle)) << "gap at " << middle;
                const auto* h = sight.HazardWithin(middle, middle);
                ASSERT_NE(h, nullptr);
                EXPECT_TRUE(h->Gap);
            }
        }
        previous = ground;
    }
    EXPECT_GT(thorns, 0) << "the course carries thorns to see";
    // Past the course's end there is nothing to land on yet.
    const float last = previous->EndPosition().x - previous->EndOffset.x;
    EXPECT_FALSE(sight.GroundAt(last + 5));
}

}  // namespace
