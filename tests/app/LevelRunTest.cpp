// The real game, headless, played through a level's goal: the counter fills, the run ends as won,
// the level moves on and "cacher.dat" holds it on the next start. There are no enemies on the
// course yet, so a stand-in enemy in the running scene raises the hits and kills a fight would.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ScratchFolder.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/hero/Hero.h"
#include "game/persistence/DataSaver.h"
#include "game/world/Level.h"
#include "game/world/PlatformConnector.h"
#include "game/goals/ReportingEnemy.h"

namespace {

/// Accepts its hits as an enemy does: the record, then the damage event, then the kill event.
using StandInEnemy = goalstest::ReportingEnemy;

using Saver = DataSaver<Level::SavedGame>;

class LevelRunTest : public ScratchFolder {
protected:
    /// Starts the game with the options given after the usual headless ones, dumping every frame.
    void Launch(std::vector<const char*> extra) {
        dumpPath = (root / ("dump" + std::to_string(++runs) + ".jsonl")).string();
        dataDir = data.string();
        std::vector<const char*> argv = {"velmora", "--headless", "--mute",         "--frames",
                                         "100000",  "--dump",     dumpPath.c_str(), "--dump-every",
                                         "1",       "--data-dir", dataDir.c_str()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        velmora::Options options;
        ASSERT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
        runner = std::make_unique<velmora::GameRunner>(options);
        ASSERT_EQ(runner->Prepare(), "");
        std::string error;
        ASSERT_TRUE(runner->Start(error)) << error;
        engine::Entity* e = runner->GetScene().CreateEntity("StandIn", nullptr, true);
        enemy = e->AddComponent<StandInEnemy>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->StepFrame(1.0 / 60);
    }
    /// Frames until the scripted start has begun the run.
    void UntilTheRunStarts() {
        for (int i = 0; i < 600 && !GameplayManager::Inst->GameInProgress; ++i) Frames(1);
        ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
        Frames(30);
    }
    void Quit() {
        runner.reset();
        engine::DataFolder::SetPath(data.string());  // the run reset the folder on its way in
    }
    nlohmann::json LastDump() const {
        std::ifstream in(dumpPath);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return nlohmann::json::parse(last);
    }
    std::int32_t OnFile() const { return Saver(Level::SaveFile).Load({-1}).Level; }

    std::unique_ptr<velmora::GameRunner> runner;
    StandInEnemy* enemy = nullptr;
    std::string dumpPath, dataDir;
    int runs = 0;
};

TEST_F(LevelRunTest, ThreeDashHitsWinLevelOneAndTheNextStartBeginsAtLevelTwo) {
    Launch({"--start", "level"});
    UntilTheRunStarts();
    nlohmann::json d = LastDump();
    EXPECT_EQ(d["level"], (nlohmann::json{{"current", 1}, {"max", 1}}));
    EXPECT_EQ(d["goal"]["kind"], "EnemiesHit");
    EXPECT_EQ(d["goal"]["text"], "0/3");

    enemy->Accept(DamageType::Projectile, false);  // not what level 1 asks for
    enemy->Accept(DamageType::Dash, false);
    enemy->Accept(DamageType::Dash, true);
    Frames(1);
    d = LastDump();
    EXPECT_EQ(d["goal"]["count"], 2);
    EXPECT_TRUE(d["play"]["inProgress"]);
    EXPECT_EQ(d["stats"], (nlohmann::json{{"hits", 3}, {"kills", 1}}));

    enemy->Accept(DamageType::Dash, false);
    Frames(1);
    d = LastDump();
    EXPECT_EQ(d["goal"], (nlohmann::json{{"kind", "EnemiesHit"},
                                         {"text", "3/3"},
                                         {"count", 3},
                                         {"target", 3},
                                         {"complete", true}}));
    EXPECT_FALSE(d["play"]["inProgress"]);
    EXPECT_TRUE(d["play"]["succeeded"]);
    EXPECT_EQ(d["level"], (nlohmann::json{{"current", 2}, {"max", 2}}));
    EXPECT_EQ(OnFile(), 2) << "saved at the win";
    EXPECT_EQ(Hero::Inst->AutoPilot.Current(), &Hero::Inst->AutoPilot.Winning)
        << "the autopilot takes the hero on its victory run";
    Frames(60);
    EXPECT_EQ(LastDump()["level"]["max"], 2) << "one win, one step";
    Quit();

    Launch({});
    Frames(5);
    EXPECT_EQ(LastDump()["level"], (nlohmann::json{{"current", 2}, {"max", 2}}));
    EXPECT_EQ(LastDump()["goal"]["text"], "0/3");
    EXPECT_EQ(LastDump()["goal"]["kind"], "EnemiesHit") << "level 2: three kunai hits";
    Quit();
}

TEST_F(LevelRunTest, ALowerLevelChosenOnTheCommandLineIsPlayedButNeverSavedOverAHigherOne) {
    ASSERT_TRUE(Saver(Level::SaveFile).Save({9}));
    Launch({"--start", "level", "--level", "3"});
    UntilTheRunStarts();
    EXPECT_EQ(LastDump()["level"], (nlohmann::json{{"current", 3}, {"max", 3}}));
    EXPECT_EQ(LastDump()["goal"]["kind"], "EnemiesKilled") << "level 3's goal: five kills";
    for (int i = 0; i < 5; ++i) enemy->Accept(DamageType::Dash, true);
    Frames(1);
    EXPECT_TRUE(LastDump()["play"]["succeeded"]);
    EXPECT_EQ(LastDump()["level"], (nlohmann::json{{"current", 4}, {"max", 4}}));
    EXPECT_EQ(OnFile(), 9);
    Quit();
}

TEST_F(LevelRunTest, AOneLifeLevelLeavesTheHeroOneFireflyWhenTheRunStarts) {
    Launch({"--start", "level", "--level", "14"});
    UntilTheRunStarts();
    const nlohmann::json d = LastDump();
    EXPECT_EQ(d["goal"]["kind"], "OneLife");
    EXPECT_EQ(d["hero"]["fireflies"], 1);
    EXPECT_EQ(d["hero"]["dashesMax"], 2);
    Quit();
}

TEST_F(LevelRunTest, TheEndlessRunClimbsTwoLevelsPerPlatformFromEightAndNeverEnds) {
    Launch({"--start", "infinity", "--level", "5"});
    int appended = 0;
    auto counting = PlatformConnector::Inst->OnNewGround.SubscribeScoped([&] { ++appended; });
    while (!GameplayManager::Inst->GameInProgress && engine::Time::Frame() < 600) Frames(1);
    ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
    EXPECT_EQ(appended, 3) << "the course laid out when the run was prepared";
    EXPECT_EQ(LastDump()["level"]["current"], 8 + 2 * 3);
    EXPECT_EQ(LastDump()["goal"]["kind"], "InfinityGoal");

    for (int i = 0; i < 12; ++i) enemy->Accept(DamageType::Dash, true);
    Frames(1);
    EXPECT_EQ(LastDump()["goal"]["text"], "12");
    EXPECT_TRUE(LastDump()["play"]["inProgress"]) << "the endless goal is never met";

    // Every platform appended during the run is two levels more, whether the chain advances
    // under the running hero or is asked to.
    PlatformConnector::Inst->CreateNextPlatform();
    PlatformConnector::Inst->CreateNextPlatform();
    Frames(1);
    EXPECT_GE(appended, 5);
    EXPECT_EQ(LastDump()["level"]["current"], 8 + 2 * appended);
    for (int i = 0; i < 600 && GameplayManager::Inst->GameInProgress; ++i) {
        Frames(1);
        if (!GameplayManager::Inst->GameInProgress) break;  // thorns or a gap: no one dashes
        ASSERT_EQ(LastDump()["level"]["current"], 8 + 2 * appended);
    }
    EXPECT_EQ(LastDump()["level"]["max"], 5);

    if (GameplayManager::Inst->GameInProgress) GameplayManager::Inst->EndGame(false);
    Frames(1);
    const nlohmann::json d = LastDump();
    EXPECT_EQ(d["level"], (nlohmann::json{{"current", 5}, {"max", 5}}));
    EXPECT_EQ(d["goal"]["text"], "12") << "the run's goal as it ended";
    EXPECT_FALSE(engine::DataFolder::Exists(Level::SaveFile)) << "nothing to save";
    Quit();
}

TEST_F(LevelRunTest, AWinTheDataFolderCannotRecordIsPlayedOnWithTheNewLevel) {
    ASSERT_TRUE(Saver(Level::SaveFile).Save({2}));
    const std::string saved = Get(Level::SaveFile);
    Launch({"--start", "level"});
    // As a read-only or full folder would: set once the run has chosen its folder.
    engine::DataFolder::RefuseWrites([](std::string_view name) { return name == Level::SaveFile; });
    UntilTheRunStarts();
    for (int i = 0; i < 3; ++i) enemy->Accept(DamageType::Projectile, false);
    Frames(1);
    EXPECT_TRUE(LastDump()["play"]["succeeded"]);
    EXPECT_EQ(LastDump()["level"], (nlohmann::json{{"current", 3}, {"max", 3}}));
    Frames(120);
    EXPECT_EQ(LastDump()["level"]["max"], 3) << "kept in memory, the game goes on";
    EXPECT_EQ(Get(Level::SaveFile), saved) << "the old file is intact";
    Quit();
}

}  // namespace
