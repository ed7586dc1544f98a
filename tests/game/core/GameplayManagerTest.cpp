/*
 * Follows a play through its preparation, start and stop. Each of the manager's three events
 * writes its name and the flags at that very moment into a log, so a test compares both the order
 * of the events and what listeners see in them. The calls depend on the state: preparing counts
 * only outside a play and ending only within one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameplayManager.h"

namespace {

class GameplayManagerTest : public ::testing::Test {
protected:
    GameplayManagerTest() {
        engine::Entity* e = scene.CreateEntity("GameplayManager", nullptr, false);
        gm = e->AddComponent<GameplayManager>();
        e->SetActive(true);
        gm->OnPreStart.Subscribe([this] { log.push_back("pre:" + Flags()); });
        gm->OnStart.Subscribe([this] { log.push_back("start:" + Flags()); });
        gm->OnStop.Subscribe([this] { log.push_back("stop:" + Flags()); });
    }
    ~GameplayManagerTest() override { engine::Log::SetEnabled(true); }
    // One letter for each flag that is set and a dash otherwise: a play in preparation reads GP-.
    std::string Flags() const {
        return std::string(gm->GameInProgress ? "G" : "-") + (gm->PrepPhase ? "P" : "-") +
               (gm->TutorialMode ? "T" : "-");
    }
    engine::Scene scene;
    GameplayManager* gm = nullptr;
    std::vector<std::string> log;
};

TEST_F(GameplayManagerTest, APlayGoesThroughItsThreeMoments) {
    EXPECT_TRUE(gm->Failed()) << "no play has succeeded yet";
    gm->PrepGame(true);
    EXPECT_EQ(engine::AudioBus::State("GameState"), "Run");
    gm->PrepGame(false);  // ignored during a play
    // Still true from the first call, so the ignored one did not change the mode either.
    EXPECT_TRUE(gm->InfinityMode);
    for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60);
    gm->StartGame();
    // Thirty frames of a sixtieth make half a second, and the stamp is taken at the start, not at
    // the preparation.
    EXPECT_NEAR(gm->StartTime, 0.5f, 1e-4f);
    gm->EndGame(true);
    gm->EndGame(false);  // ignored outside a play
    EXPECT_TRUE(gm->Succeeded);
    EXPECT_EQ(engine::AudioBus::State("GameState"), "Rest");
    EXPECT_EQ(log, (std::vector<std::string>{"pre:GP-", "start:G--", "stop:---"}));
}

TEST_F(GameplayManagerTest, TutorialPreparesAndStartsInOneCallAndKeepsItsFlagThroughStop) {
    gm->StartTutorial();
    gm->EndGame(true);
    // The flag is cleared only after the stop event, whose entry still shows the T.
    EXPECT_FALSE(gm->TutorialMode);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:GPT", "start:G-T", "stop:--T"}));
}

TEST_F(GameplayManagerTest, StartWithoutPrepStillStampsAndRaises) {
    gm->StartGame();
    EXPECT_FALSE(gm->GameInProgress);
    EXPECT_EQ(log, (std::vector<std::string>{"start:---"}));
}

TEST_F(GameplayManagerTest, ASecondInstanceIsRefusedAndTheFirstStays) {
    engine::Entity* e = scene.CreateEntity("second", nullptr, false);
    auto* second = e->AddComponent<GameplayManager>();
    EXPECT_THROW(e->SetActive(true), std::logic_error);
    EXPECT_EQ(GameplayManager::Inst, gm);
    // The refused component never became the instance, so its destruction must not clear the
    // pointer to the first.
    scene.Destroy(e);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(GameplayManager::Inst, gm) << "destroying the rejected one keeps the first";
    (void)second;
}

}  // namespace
