/*
 * Checks how a folder of JSON files becomes a bank: names are compared across files, events and
 * music states are tied to clip indices, and samples are made later, when Render is given a rate.
 * The first group of tests uses small files in a scratch folder and banks of its own. The second
 * loads the game's own sounds once into a shared static bank and holds them against the names the
 * game uses. Its tests only read that bank, so they can run in any order.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioTestFiles.h"

namespace engine {
namespace {

// The build has to supply the source folder as a string macro; the rest of the path is fixed.
std::filesystem::path GameSounds() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "audio";
}

/// Banks loaded from sound files the test writes into its scratch folder.
class SoundBankTest : public AudioTestFiles {};

TEST_F(SoundBankTest, EverySoundIsAnEventAndEventsResolveToSounds) {
    WriteSmallBank();
    SoundBank bank;
    std::string error;
    ASSERT_TRUE(bank.Load(Folder(), error)) << error;
    // The file has no event called beep. The bank makes one out of the sound, with that sound as
    // its single clip.
    const SoundBank::Event* beep = bank.FindEvent("beep");
    ASSERT_NE(beep, nullptr);
    ASSERT_EQ(beep->Clips.size(), 1u);
    // Events and music states hold indices into Clips(), not names or pointers.
    EXPECT_EQ(bank.Clips()[beep->Clips[0]].Name, "beep");
    const SoundBank::Event* either = bank.FindEvent("either");
    ASSERT_NE(either, nullptr);
    EXPECT_EQ(either->Clips.size(), 2u);
    EXPECT_EQ(bank.FindEvent("hush")->Do, SoundFile::Action::StopMusic);
    // An unknown name gives null, so callers have to check before they use the result.
    EXPECT_EQ(bank.FindEvent("nothing here"), nullptr);
    EXPECT_EQ(bank.MusicGroup(), "GameState");
    const SoundBank::MusicState* run = bank.FindMusicState("Run");
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->HasLayer);
    EXPECT_EQ(bank.Clips()[run->Layer].Name, "drums");
}

TEST_F(SoundBankTest, RendersOnceAtTheBackendRate) {
    WriteSmallBank();
    SoundBank bank;
    std::string error;
    ASSERT_TRUE(bank.Load(Folder(), error)) << error;
    // Clip 0 already exists after the load, with its name and definition known but no samples.
    EXPECT_TRUE(bank.Clips()[0].Samples.empty());  // nothing synthesised until a rate is known
    bank.Render(8000);
    EXPECT_EQ(bank.Clips()[bank.FindClip("beep")].Samples.size(), 800u);
    // The beep lasts 0.1 seconds: 0.1 × 8000 is 800 samples, and 0.1 × 16000 is 1600. A new rate
    // therefore has to replace the earlier samples, not keep or extend them.
    bank.Render(16000);
    EXPECT_EQ(bank.Clips()[bank.FindClip("beep")].Samples.size(), 1600u);
}

TEST_F(SoundBankTest, ABadFileStopsTheLoadNamingItAndKeepsTheBankAsItWas) {
    WriteSmallBank();
    SoundBank bank;
    std::string error;
    ASSERT_TRUE(bank.Load(Folder(), error)) << error;
    // The name sorts after the good files, so a load in name order has already taken those in when
    // it reaches the unknown wave. Even so, the failure must not disturb the bank from the first
    // load.
    Write("zz_broken.json", R"({"sounds": {"x": {"voices": [{"wave": "bell"}]}}})");
    EXPECT_FALSE(bank.Load(Folder(), error));
    EXPECT_NE(error.find("zz_broken.json: sound 'x': voice 1:"), std::string::npos) << error;
    EXPECT_NE(bank.FindEvent("beep"), nullptr);
}

TEST_F(SoundBankTest, NamesMustBeUniqueAndReferencesMustExist) {
    // `first` becomes a.json and `second` b.json. The expected messages all blame b.json, so the
    // files have to be read in name order, although a directory listing promises no order of its
    // own.
    struct Case {
        const char* first;
        const char* second;
        const char* says;
    };
    const Case cases[] = {
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1}]}}})",
         R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1}]}}})",
         "b.json: sound 'a': the name is already taken by a sound in a.json"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1}]}}})",
         R"({"events": {"a": {"do": "nothing"}}})",
         "b.json: event 'a': the name is already taken by a sound in a.json"},
        {R"({})", R"({"events": {"e": {"play": "ghost"}}})",
         "b.json: event 'e' plays unknown sound 'ghost'"},
        {R"({})", R"({"music": {"states": {"Run": {"loop": "ghost"}}}})",
         "b.json: music state 'Run' uses unknown sound 'ghost'"},
        {R"({"music": {"group": "A", "states": {}}})", R"({"music": {"group": "B", "states": {}}})",
         "b.json: music follows group 'B'"},
        {R"({"sounds": {"m": {"voices": [{"wave": "sine", "from": 9, "length": 1}]}},
             "music": {"states": {"Run": {"loop": "m"}}}})",
         R"({"music": {"states": {"Run": {"loop": "m"}}}})",
         "b.json: music state 'Run': the name is already taken by a music state in a.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Removes the files of the case before, which would otherwise be loaded along with this
        // one.
        Clear();
        Write("a.json", c.first);
        Write("b.json", c.second);
        // Plain text is not valid JSON, so reading this file would end the load with an error
        // other than the expected one.
        Write("notes.txt", "not a definition file, never read");
        SoundBank bank;
        std::string error;
        EXPECT_FALSE(bank.Load(Folder(), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(SoundBankTest, AMissingFolderIsAnError) {
    SoundBank bank;
    std::string error;
    EXPECT_FALSE(bank.Load("/nonexistent/velmora/audio", error));
    EXPECT_NE(error.find("/nonexistent/velmora/audio"), std::string::npos);
}

// Every audio name the game sends to the middleware, exactly as the game spells it.
const char* const GameEvents[] = {
    "L1_Initialize",
    "kova_hurt",
    "kova_ground_level1",
    "kova_dash_empty",
    "kova_dash_pierce",
    "shield_block_kova",
    "kova_firelink",
    "kova_finisher_ready",
    "kova_shadowstep",
    "kova_lance_start",
    "kova_lance_end",
    "kova_finisher_tornado",
    "ui_levelup",
    "kova_throw_single",
    "kova_throw_multi",
    "kova_throw_bomb",
    "knife_ground",
    "shield_block_knife",
    "enemy_kniife_hit",
    "bomb_explode",
    "fluffy_trigger",
    "kova_firefly_return",
    "kova_pickup",
    "ui_skillnext",
    "ui_skillmenu_selection",
    "ui_skillmenu_activate",
    "ui_skillmenu_inout",
    "ui_skillmenu_back",
    "ui_start",
};
const char* const GameStates[] = {"Rest", "Run"};
// Sounds that other code plays by name: the enemies' animation frames and the hero's
// sound players' clips.
const char* const NamedClips[] = {
    "enemy_slash", "enemy_throw", "enemy_death",  "enemy_wing",   "firefly_flash", "footstep_1",
    "footstep_2",  "footstep_3",  "dash_blocked", "dash_killing", "dash_normal",
    "ground_hit",  "kunai_hit",   "kunai_throw",
};

// gtest builds a new fixture object for each test, so the bank and the result of its load are
// static members. That way the sounds are synthesised once for the whole group.
class GameSoundBank : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank = new SoundBank;
        // The result is stored, not asserted, so that LoadsCleanly can report the message while
        // the other tests stop at their own check of `loaded`.
        loaded = bank->Load(GameSounds(), loadError);
        // The checks on length and loudness read samples, which do not exist until a rate has been
        // given.
        bank->Render(22050);
    }
    // The pointer is not reset, but SetUpTestSuite assigns a new bank before the tests run again
    // in a repeated run.
    static void TearDownTestSuite() { delete bank; }
    static SoundBank* bank;
    static bool loaded;
    static std::string loadError;
};
SoundBank* GameSoundBank::bank = nullptr;
bool GameSoundBank::loaded = false;
std::string GameSoundBank::loadError;

TEST_F(GameSoundBank, LoadsCleanly) {
    EXPECT_TRUE(loaded) << loadError;
}

TEST_F(GameSoundBank, DefinesEveryEventTheGamePosts) {
    ASSERT_TRUE(loaded);
    for (const char* name : GameEvents) {
        const SoundBank::Event* event = bank->FindEvent(name);
        ASSERT_NE(event, nullptr) << name;
        // An event that just performs an action has no clips, which is allowed in a bank but not
        // for the names in this list.
        EXPECT_FALSE(event->Clips.empty()) << name << " has no sound of its own";
    }
    // FindClip gives a negative index for an unknown name, and 0 is a valid clip.
    for (const char* name : NamedClips) EXPECT_GE(bank->FindClip(name), 0) << name;
}

TEST_F(GameSoundBank, GameStatesChooseMusicAndEnemyCountShapesTheRun) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(bank->MusicGroup(), "GameState");
    for (const char* state : GameStates) EXPECT_NE(bank->FindMusicState(state), nullptr) << state;
    const SoundBank::MusicState* rest = bank->FindMusicState("Rest");
    const SoundBank::MusicState* run = bank->FindMusicState("Run");
    // Stops here if either state is absent, since both pointers are dereferenced below.
    ASSERT_TRUE(rest && run);
    // These are clip indices, so different values mean that the two states play different sounds.
    EXPECT_NE(rest->Loop, run->Loop);
    ASSERT_TRUE(run->HasLayer);
    EXPECT_EQ(run->Parameter, "EnemyCount");
    // the layer loops in step with its music only if both last exactly as long
    EXPECT_EQ(bank->Clips()[run->Layer].Samples.size(), bank->Clips()[run->Loop].Samples.size());
}

TEST_F(GameSoundBank, EverySoundIsAudibleAndLeavesHeadroomForTheOthers) {
    ASSERT_TRUE(loaded);
    // A sound that reached full scale alone would be squashed at synthesis and leave nothing
    // for the music and the sounds it lands on; the loudest blows peak at 0.7.
    for (const SoundBank::Clip& clip : bank->Clips()) {
        float peak = 0;
        // The absolute value makes a deep negative swing count as much as a positive one. A clip
        // without samples keeps a peak of 0 and fails the lower bound.
        for (float sample : clip.Samples) peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.15f) << clip.Name;
        EXPECT_LE(peak, 0.72f) << clip.Name;
    }
}

}  // namespace
}  // namespace engine
