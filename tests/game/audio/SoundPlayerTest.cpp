// The sound players: a random clip of their own on their entity, and silence without clips.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBus.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Scene.h"
#include "game/audio/BlockedDash.h"
#include "game/audio/EventPlayer.h"
#include "game/audio/FootStepSound.h"

namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::RecordingBackend>();
        // The bus takes over the backend, so a plain pointer is kept to read the recording; it
        // must not be used after Shutdown.
        recorder = owned.get();
        engine::AudioBus::UseBackend(std::move(owned));
        std::string error;
        ASSERT_TRUE(
            engine::AudioBus::LoadBank(std::string(VELMORA_SOURCE_DIR) + "/assets/audio", error))
            << error;
    }
    // The bus is global state, so each test gives back its backend and bank.
    void TearDown() override { engine::AudioBus::Shutdown(); }

    template <class Player>
    Player* Make(std::initializer_list<const char*> clips) {
        // The entity is created inactive so that the clips are in place before the player first
        // becomes active.
        engine::Entity* e = scene.CreateEntity("player", nullptr, false);
        auto* player = e->AddComponent<Player>();
        for (const char* clip : clips) player->AudioSources.emplace_back(clip);
        e->SetActive(true);
        return player;
    }
    // A recorded play holds the clip's index in the bank, not its name.
    std::string ClipName(std::size_t clip) const {
        return engine::AudioBus::Bank().Clips()[clip].Name;
    }

    engine::Scene scene;
    engine::RecordingBackend* recorder = nullptr;
};

TEST_F(SoundPlayerTest, APlayerWithoutClipsPlaysNothing) {
    auto* blocked = Make<BlockedDash>({});
    EXPECT_EQ(BlockedDash::Inst, blocked);
    blocked->Play();
    EXPECT_EQ(recorder->PlayCount(), 0u);
}

TEST_F(SoundPlayerTest, EachPlayIsOneOfItsOwnClipsOnItsEntityAndAllOfThemComeUp) {
    auto* steps = Make<FootStepSound>({"footstep_1", "footstep_2", "footstep_3"});
    std::set<std::string> heard;
    // With even odds among three clips, the chance that one of them never comes up in 60 plays is
    // below one in a billion.
    for (int i = 0; i < 60; ++i) steps->Play();
    ASSERT_EQ(recorder->PlayCount(), 60u);
    for (const auto& play : recorder->RecentPlays()) {
        heard.insert(ClipName(play.Clip));
        EXPECT_EQ(play.On, steps->EntityPtr());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"footstep_1", "footstep_2", "footstep_3"}));
    EXPECT_TRUE(engine::AudioBus::PostedThisFrame().empty()) << "clips are not posted events";
}

TEST_F(SoundPlayerTest, AnEventPlayerPlaysItsSoundOrTheOneItsAnimationFrameAsksFor) {
    engine::Entity* e = scene.CreateEntity("lantern", nullptr, true);
    auto* player = e->AddComponent<EventPlayer>();
    player->Play();
    // An empty name asks for the player's own sound, and here none has been set.
    player->FrameAudio("");
    EXPECT_EQ(recorder->PlayCount(), 0u) << "a player without a sound is silent";
    player->Audio = "kova_pickup";
    player->Play();
    player->FrameAudio("");
    // A name from the frame wins over the player's own sound for this one play. The three plays
    // are thus its own, its own again through the empty name, and the frame's.
    player->FrameAudio("firefly_flash");
    // An ASSERT, because the entries are indexed below.
    ASSERT_EQ(recorder->PlayCount(), 3u);
    auto plays = recorder->RecentPlays();
    EXPECT_EQ(ClipName(plays[0].Clip), "kova_pickup");
    EXPECT_EQ(ClipName(plays[1].Clip), "kova_pickup");
    EXPECT_EQ(ClipName(plays[2].Clip), "firefly_flash");
    for (const auto& play : plays) EXPECT_EQ(play.On, e);
}

}  // namespace
