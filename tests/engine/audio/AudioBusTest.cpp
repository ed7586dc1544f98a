/*
 * Runs the static audio bus against a backend that records what it is told to play, so what the
 * bus says about itself can be compared with what reached the backend. The fixture writes a small
 * bank to a scratch folder, hands a recorder to the bus and then loads the bank. Tests post
 * events, set states, parameters or volumes, and turn the recorded clip indices back into names
 * through the loaded bank. Because the bus outlives a single test, it is shut down after each one.
 * The last test uses no fixture and gives the bus neither a bank nor a backend.
 */
#include "engine/audio/AudioBus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AudioTestFiles.h"
#include "engine/audio/RecordingBackend.h"

namespace engine {
namespace {

/// Stands in for scene entities: the bus only uses their addresses.
const Entity* const Hero = reinterpret_cast<const Entity*>(0x1000);
// Differs from Hero so that a play recorded on the wrong entity shows up. Nothing lives at either
// address, so neither may be dereferenced.
const Entity* const Menu = reinterpret_cast<const Entity*>(0x2000);

class AudioBusTest : public AudioTestFiles {
protected:
    // The base class has to create the folder before the bank files go into it, and the raw
    // pointer is taken before the move leaves `owned` empty. If the load fails, the ASSERT ends
    // SetUp and gtest skips the test body, so tests can count on a loaded bank.
    void SetUp() override {
        AudioTestFiles::SetUp();
        WriteSmallBank();
        auto owned = std::make_unique<RecordingBackend>(8000);
        recorder = owned.get();
        AudioBus::UseBackend(std::move(owned));
        std::string error;
        ASSERT_TRUE(AudioBus::LoadBank(Folder(), error)) << error;
    }
    void TearDown() override {
        AudioBus::Shutdown();
        AudioTestFiles::TearDown();
    }

    // The recorder reports -1 for no loop or no layer, which becomes an empty name here instead of
    // an index out of range.
    std::string ClipName(int clip) const {
        return clip < 0 ? "" : AudioBus::Bank().Clips()[static_cast<std::size_t>(clip)].Name;
    }
    std::string LastPlayed() const {
        auto plays = recorder->RecentPlays();
        return plays.empty() ? "" : ClipName(static_cast<int>(plays.back().Clip));
    }

    // The bus owns this backend. Once a test hands the bus another one or shuts it down, this
    // pointer must not be used; such tests read from `next` instead.
    RecordingBackend* recorder = nullptr;
};

TEST_F(AudioBusTest, PostPlaysTheSoundOnTheEntityAndListsTheName) {
    AudioBus::BeginFrame();
    AudioBus::Post("beep", Hero);
    AudioBus::Post(std::string("boop"), Menu);  // a temporary name: the list must not dangle
    ASSERT_EQ(recorder->PlayCount(), 2u);
    auto plays = recorder->RecentPlays();
    EXPECT_EQ(ClipName(static_cast<int>(plays[0].Clip)), "beep");
    EXPECT_EQ(plays[0].On, Hero);
    EXPECT_EQ(plays[1].On, Menu);
    auto posted = AudioBus::PostedThisFrame();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], "beep");
    EXPECT_EQ(posted[1], "boop");
    // The list covers one frame, so starting the next one empties it.
    AudioBus::BeginFrame();
    EXPECT_TRUE(AudioBus::PostedThisFrame().empty());
}

TEST_F(AudioBusTest, UnknownNamesPlayNothingAndAreLoggedOnceEach) {
    ::testing::internal::CaptureStderr();
    AudioBus::BeginFrame();
    // The two names alternate on purpose: a bus that remembered just the last unknown name would
    // log six times here, not twice.
    for (int i = 0; i < 3; ++i) {
        AudioBus::Post("no_such_sound", Hero);
        AudioBus::Post("another_one", Hero);
    }
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorder->PlayCount(), 0u);
    auto count = [&](const std::string& name) {
        std::size_t found = 0;
        // The search resumes one character after the last hit and ends at npos. The callers
        // include the quotes, so a name is counted only where the log quotes it.
        for (auto at = log.find(name); at != std::string::npos; at = log.find(name, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("'no_such_sound'"), 1u) << log;
    EXPECT_EQ(count("'another_one'"), 1u) << log;
    // the state dump still shows what the game asked for
    EXPECT_EQ(AudioBus::PostedThisFrame().size(), 6u);
    EXPECT_EQ(AudioBus::PostedThisFrame()[0], "no_such_sound");
}

TEST_F(AudioBusTest, AnEventWithVariantsPlaysEachOfThemOverTime) {
    std::set<std::string> heard;
    // With a fair random pick, the chance that one of the two sounds stays unheard in 40 posts is
    // 2 × 0.5^40, about two in a trillion. Comparing whole sets also catches a sound that is not a
    // variant.
    for (int i = 0; i < 40; ++i) {
        AudioBus::Post("either", Hero);
        heard.insert(LastPlayed());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"beep", "boop"}));
}

TEST_F(AudioBusTest, GameStateSwitchesTheMusicAndOtherStatesKeepIt) {
    // The rows run in order on one bus, so `starts` is a running total: calm is the first start,
    // drive the second, and the return to calm the third.
    struct Step {
        const char* group;
        const char* state;
        const char* music;
        int starts;
    };
    const Step steps[] = {
        {"GameState", "Rest", "calm", 1},
        {"GameState", "Rest", "calm", 1},  // the same state again does not restart the loop
        {"GameState", "Run", "drive", 2},
        {"GameState", "Paused", "drive", 2},  // a state without music keeps the current loop
        {"Weather", "Rest", "drive", 2},      // other groups never touch the music
        {"GameState", "Chase", "drive", 2},   // same loop, only the layer's shape changes
        {"GameState", "Rest", "calm", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.group) + "/" + step.state);
        AudioBus::SetState(step.group, step.state);
        // The state is stored even when no music belongs to it, as with Paused, while the music
        // name and the backend's loop stay on the last match.
        EXPECT_EQ(AudioBus::State(step.group), step.state);
        EXPECT_EQ(AudioBus::Music(), step.music);
        EXPECT_EQ(ClipName(recorder->MusicLoop()), step.music);
        EXPECT_EQ(recorder->MusicStarts(), step.starts);
    }
}

TEST_F(AudioBusTest, EnemyCountFadesTheRunLayerIn) {
    AudioBus::SetState("GameState", "Run");
    EXPECT_EQ(ClipName(recorder->MusicLayer()), "drums");
    EXPECT_FLOAT_EQ(recorder->LayerVolume(), 0.0f);
    // The volume is the count divided by the state's `full` of 4, held between 0 and 1: 1 gives
    // 0.25, 9 is cut to 1 and -3 is raised to 0. The last row leaves the count at 3, which the
    // checks after the loop build on.
    const std::pair<float, float> counts[] = {{1, 0.25f}, {2, 0.5f}, {4, 1},
                                              {9, 1},     {-3, 0},   {3, 0.75f}};
    for (auto [enemies, volume] : counts) {
        AudioBus::SetParameter("EnemyCount", enemies);
        // The parameter itself is kept as it was set, so 9 reads back as 9; the limits apply to
        // the volume alone.
        EXPECT_FLOAT_EQ(AudioBus::Parameter("EnemyCount"), enemies);
        EXPECT_FLOAT_EQ(recorder->LayerVolume(), volume) << enemies;
    }
    AudioBus::SetParameter("Unrelated", 100);
    EXPECT_FLOAT_EQ(recorder->LayerVolume(), 0.75f);
    // Chase is full at 2, so the count of 3 gives 1.5, cut to 1.
    AudioBus::SetState("GameState", "Chase");  // same loop, the layer is full sooner
    EXPECT_FLOAT_EQ(recorder->LayerVolume(), 1.0f);
    AudioBus::SetState("GameState", "Rest");
    EXPECT_EQ(recorder->MusicLayer(), -1);
    AudioBus::SetState("GameState", "Run");  // the count set while resting still applies
    EXPECT_FLOAT_EQ(recorder->LayerVolume(), 0.75f);
}

TEST_F(AudioBusTest, ActionEventsStopAndRestartTheMusic) {
    AudioBus::SetState("GameState", "Rest");
    AudioBus::Post("hush", Menu);
    EXPECT_EQ(recorder->MusicLoop(), -1);
    EXPECT_TRUE(AudioBus::Music().empty());
    EXPECT_EQ(recorder->PlayCount(), 0u);  // an action alone plays no sound
    // No state is set again here: the bus still holds Rest and takes the loop from it. This is the
    // second start, and the repeated post below must not add a third.
    AudioBus::Post("begin", Menu);
    EXPECT_EQ(ClipName(recorder->MusicLoop()), "calm");
    AudioBus::Post("begin", Menu);  // starting music that plays already is harmless
    EXPECT_EQ(recorder->MusicStarts(), 2);
}

TEST_F(AudioBusTest, AFailedReloadKeepsTheBankAndTheMusic) {
    AudioBus::SetState("GameState", "Rest");
    // The JSON stops after a colon. The good files from SetUp are still in the folder, so one bad
    // file is enough to fail the whole load.
    Write("broken.json", "{\"sounds\": ");
    ::testing::internal::CaptureStderr();
    std::string error;
    EXPECT_FALSE(AudioBus::LoadBank(Folder(), error));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("broken.json: not valid JSON"), std::string::npos) << error;
    EXPECT_NE(log.find(error), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    AudioBus::Post("beep", Hero);
    EXPECT_EQ(LastPlayed(), "beep");
    EXPECT_EQ(ClipName(recorder->MusicLoop()), "calm");
}

TEST_F(AudioBusTest, ANewBackendPicksUpTheCurrentMusic) {
    AudioBus::SetState("GameState", "Run");
    AudioBus::SetParameter("EnemyCount", 2);
    auto owned = std::make_unique<RecordingBackend>(8000);
    RecordingBackend* next = owned.get();
    // The test sends nothing to the new backend itself, so the loop and the volume, 2 / 4 = 0.5,
    // have to come from what the bus remembers.
    AudioBus::UseBackend(std::move(owned));
    EXPECT_EQ(ClipName(next->MusicLoop()), "drive");
    EXPECT_FLOAT_EQ(next->LayerVolume(), 0.5f);
}

TEST_F(AudioBusTest, VolumesAreClampedReachTheBackendAndOutliveItAndTheBank) {
    struct Case {
        float set;
        float kept;
    };
    // Values outside 0 to 1 go to the nearer end. NaN compares false with everything, so it needs
    // its own handling, and the expected result is full volume.
    const Case cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {-3, 0}, {7, 1}, {std::nanf(""), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        AudioBus::SetMusicVolume(c.set);
        // The sound volume gets the opposite value, for example 0.75 against 0.25, so mixing up
        // the two settings would fail the checks.
        AudioBus::SetSoundVolume(1 - c.kept);
        EXPECT_FLOAT_EQ(AudioBus::MusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(recorder->MusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(AudioBus::SoundVolume(), 1 - c.kept);
        EXPECT_FLOAT_EQ(recorder->SoundVolume(), 1 - c.kept);
    }
    AudioBus::SetMusicVolume(0.3f);
    AudioBus::SetSoundVolume(0.6f);
    std::string error;
    ASSERT_TRUE(AudioBus::LoadBank(Folder(), error)) << error;
    auto owned = std::make_unique<RecordingBackend>(8000);
    RecordingBackend* next = owned.get();
    AudioBus::UseBackend(std::move(owned));
    EXPECT_FLOAT_EQ(next->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(next->SoundVolume(), 0.6f);
    // Shutdown puts both volumes back to 1. TearDown calls it again, so a second call in a row has
    // to work, and `next` is not to be used from here on.
    AudioBus::Shutdown();
    EXPECT_FLOAT_EQ(AudioBus::MusicVolume(), 1);
    EXPECT_FLOAT_EQ(AudioBus::SoundVolume(), 1);
}

TEST_F(AudioBusTest, PlayClipPlaysWithoutListingAPost) {
    AudioBus::BeginFrame();
    AudioBus::PlayClip("boop", Hero);
    EXPECT_EQ(LastPlayed(), "boop");
    EXPECT_TRUE(AudioBus::PostedThisFrame().empty());
}

TEST_F(AudioBusTest, TheFrameListIsReservedOnceAndReused) {
    AudioBus::BeginFrame();
    // The address is taken while the list is still empty, so the space has to be reserved before
    // the first post. Growing or reallocating later would move the storage and fail the comparison
    // in the loop.
    const std::string_view* storage = AudioBus::PostedThisFrame().data();
    for (int frame = 0; frame < 100; ++frame) {
        AudioBus::BeginFrame();
        // Odd posts are known and even ones unknown, ten of each, and both kinds count towards the
        // 20 listed names.
        for (int post = 0; post < 20; ++post) AudioBus::Post(post % 2 ? "beep" : "nope", Hero);
        ASSERT_EQ(AudioBus::PostedThisFrame().size(), 20u);
        ASSERT_EQ(AudioBus::PostedThisFrame().data(), storage);
    }
}

TEST(AudioBusWithoutBank, PostsAreListedAndNothingFails) {
    ::testing::internal::CaptureStderr();
    AudioBus::BeginFrame();
    AudioBus::Post("kova_hurt", nullptr);
    AudioBus::SetState("GameState", "Run");
    AudioBus::SetParameter("EnemyCount", 3);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.empty()) << log;  // with no bank loaded, every name would be "unknown"
    ASSERT_EQ(AudioBus::PostedThisFrame().size(), 1u);
    EXPECT_EQ(AudioBus::PostedThisFrame()[0], "kova_hurt");
    EXPECT_TRUE(AudioBus::Music().empty());
    // There is no fixture to clean up after this test, so it drops the state and the parameter it
    // set itself.
    AudioBus::Shutdown();
}

}  // namespace
}  // namespace engine
