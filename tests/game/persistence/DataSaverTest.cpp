/*
 * Checks how small records are saved to scrambled Base64 files and read back, with damaged,
 * foreign and missing files among them. Records list their fields by name in Visit; the fixture's
 * two savers write them into the scratch folder, where tests alter the files directly and then
 * load again. A damaged file must never give partly read values: Load returns the last good save
 * from the backup or, failing that, the defaults passed in. A failed or interrupted save must
 * leave the earlier progress loadable.
 */
#include "game/persistence/DataSaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Base64.h"
#include "engine/platform/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Records shaped like the game's own two.
struct SavedGame {
    // The name is part of what is saved and has to match on loading; that is how a SavedProfile,
    // which also has a Level, is told apart.
    static constexpr const char* RecordName = "SavedGame";
    std::int32_t Level = 1;
    // One function serves both directions, because the visitor gets the field by reference and can
    // read or fill it. The string is the key in the file: under a changed key, an older save's
    // value would be passed over and the default kept.
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
    }
    bool operator==(const SavedGame&) const = default;
};

struct SavedSkills {
    static constexpr const char* RecordName = "SavedSkills";
    std::int32_t Points = 0;
    std::vector<std::string> BoughtSkills;
    template <class V>
    void Visit(V& v) {
        v("Points", Points);
        v("BoughtSkills", BoughtSkills);
    }
    bool operator==(const SavedSkills&) const = default;
};

// Same record name as SavedSkills, but with the list stored as one string, as a foreign file
// might be.
struct SavedSkillsWithTextList {
    static constexpr const char* RecordName = "SavedSkills";
    // These values are what Save({}) writes. They differ from the defaults of SavedSkills, so a
    // half-loaded record would show up as 9 points.
    std::int32_t Points = 9;
    std::string BoughtSkills = "Dive";
    template <class V>
    void Visit(V& v) {
        v("Points", Points);
        v("BoughtSkills", BoughtSkills);
    }
};

// Another record that happens to have a field of the same name and kind.
struct SavedProfile {
    static constexpr const char* RecordName = "SavedProfile";
    // Differs from the level 1 that the test passes as its default, so a wrongly accepted record
    // would be noticed.
    std::int32_t Level = 30;
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
    }
};

// A later SavedGame that also remembers a name: older files must still load into it.
struct SavedGameWithName {
    static constexpr const char* RecordName = "SavedGame";
    std::int32_t Level = 1;
    std::string Name = "nobody";
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Name", Name);
    }
};

}  // namespace

class DataSaverTest : public ScratchFolder {
protected:
    DataSaver<SavedGame> game{"cacher.dat"};
    DataSaver<SavedSkills> skills{"skillzers.dat"};
};

TEST_F(DataSaverTest, ARecordRoundTripsWithItsListInOrder) {
    // The skills are not in alphabetical order, so a list sorted on the way would fail the
    // comparison.
    const SavedSkills saved{7, {"Tornado", "Kunai2"}};
    ASSERT_TRUE(skills.Save(saved));
    EXPECT_EQ(skills.Load(SavedSkills{}), saved);

    // The file is the scrambled Base64 of the record: not readable at a glance.
    const std::string text = Get("skillzers.dat");
    EXPECT_EQ(text.find("Tornado"), std::string::npos);
    // Only the flipped text is valid Base64; the text as it stands in the file is not.
    EXPECT_TRUE(engine::Base64::Decode(DataSaver<SavedSkills>::Flip(text)).has_value());
    EXPECT_FALSE(engine::Base64::Decode(text).has_value());

    ASSERT_TRUE(skills.Save(SavedSkills{0, {}}));
    // The default has points and a skill, so an empty saved list must replace it and not count as
    // missing.
    EXPECT_EQ(skills.Load(SavedSkills{3, {"x"}}), (SavedSkills{0, {}}));
}

TEST_F(DataSaverTest, FirstStartGivesTheDefaultsAndCreatesNothing) {
    EXPECT_EQ(game.Load(SavedGame{4}), SavedGame{4});
    EXPECT_EQ(skills.Load(SavedSkills{}), SavedSkills{});
    // Loading must not even create the data folder.
    EXPECT_FALSE(fs::exists(data));
}

// Saving and loading use the same function, so it must be its own inverse for every byte value and
// for empty text. The last check rules out a flip that changes nothing.
TEST_F(DataSaverTest, FlipUndoesItself) {
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte.push_back(static_cast<char>(c));
    for (const std::string& text : std::vector<std::string>{"", "Zm9vYmFy==", everyByte}) {
        EXPECT_EQ(DataSaver<SavedGame>::Flip(DataSaver<SavedGame>::Flip(text)), text);
    }
    EXPECT_NE(DataSaver<SavedGame>::Flip("abc"), "abc");
}

TEST_F(DataSaverTest, ForeignRecordsLoadAsTheDefaults) {
    ASSERT_TRUE(skills.Save(SavedSkills{9, {"Dive"}}));
    fs::create_directories(data);
    // An undamaged file holding the wrong record: only the record name can give it away.
    fs::copy_file(data / "skillzers.dat", data / "cacher.dat");
    EXPECT_EQ(game.Load(SavedGame{1}), SavedGame{1});

    ASSERT_TRUE(DataSaver<SavedProfile>("cacher.dat").Save({}));
    EXPECT_EQ(game.Load(SavedGame{1}), SavedGame{1});

    // A field of the right name but another kind spoils the whole record, not just that field.
    ASSERT_TRUE(DataSaver<SavedSkillsWithTextList>("skillzers.dat").Save({}));
    EXPECT_EQ(skills.Load(SavedSkills{}), SavedSkills{});
}

TEST_F(DataSaverTest, AFieldTheFileLacksKeepsItsDefault) {
    ASSERT_TRUE(game.Save(SavedGame{12}));
    // The file knows only Level, so 12 comes from it and the name from the defaults passed in.
    const auto grown = DataSaver<SavedGameWithName>("cacher.dat").Load({1, "nobody"});
    EXPECT_EQ(grown.Level, 12);
    EXPECT_EQ(grown.Name, "nobody");

    // And the other way: a field the record does not know is passed over.
    ASSERT_TRUE(DataSaver<SavedGameWithName>("cacher.dat").Save({15, "Kai"}));
    EXPECT_EQ(game.Load(SavedGame{1}), SavedGame{15});
}

TEST_F(DataSaverTest, EveryOneCharacterEditGivesTheDefaultsAndLeavesTheFile) {
    // Saved only once, so there is no backup yet and every broken edit has to end in the defaults.
    // The saved level 23 differs from the default 1, so an edit that slipped through would be
    // seen.
    ASSERT_TRUE(game.Save(SavedGame{23}));
    const std::string good = Get("cacher.dat");
    // Letters, a digit and the signs of the Base64 alphabet, then padding, white space and a byte
    // outside ASCII.
    const char replacements[] = {'A', 'z', '0', '+', '/', '=', ' ', '\n', '\x80'};
    for (size_t at = 0; at < good.size(); ++at) {
        for (const char c : replacements) {
            std::string edited = good;
            // Replace with what the player would type: a character of the scrambled text.
            edited[at] = DataSaverCodec::Flip(std::string(1, c))[0];
            // The replacement can be the character already there, which leaves a good file.
            if (edited == good) continue;
            Put("cacher.dat", edited);
            ASSERT_EQ(game.Load(SavedGame{1}), SavedGame{1}) << "position " << at << " to " << c;
            // Loading a broken file must neither repair nor delete it.
            ASSERT_EQ(Get("cacher.dat"), edited);
        }
    }
}

TEST_F(DataSaverTest, CorruptedVariantsOfARealSaveNeverLoadAsAnythingElse) {
    ASSERT_TRUE(skills.Save(SavedSkills{42, {"Kunai2", "Tornado", "FireflyAttack"}}));
    const std::string good = Get("skillzers.dat");
    const SavedSkills defaults{0, {}};
    std::vector<std::string> variants;
    // Every single-bit change of the file, then every shorter length from the empty file up.
    for (size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            variants.push_back(flipped);
        }
    }
    for (size_t length = 0; length < good.size(); ++length)
        variants.push_back(good.substr(0, length));
    // The fixed seed gives the same junk in every run, so a failure can be repeated.
    std::mt19937 noise(20240611);
    for (int i = 0; i < 300; ++i) {
        std::string junk(noise() % (2 * good.size()), '\0');
        for (char& c : junk) c = static_cast<char>(noise());
        variants.push_back(junk);
        // Random but well-formed scrambled Base64, to get past the text layer.
        std::vector<std::uint8_t> bytes(noise() % 80);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(noise());
        variants.push_back(DataSaverCodec::Flip(engine::Base64::Encode(bytes)));
    }
    // Two good saves end to end: the start reads well, so what follows it must spoil the file. The
    // next variant is longer than the size limit.
    variants.push_back(good + good);
    variants.push_back(std::string(DataSaverCodec::MaxFileSize + 4, good[0]));

    for (const std::string& variant : variants) {
        Put("skillzers.dat", variant);
        ASSERT_EQ(skills.Load(defaults), defaults);
    }
    Put("skillzers.dat", good);
    // The untouched text loads again, so the rejections above came from the damage alone.
    EXPECT_EQ(skills.Load(defaults), (SavedSkills{42, {"Kunai2", "Tornado", "FireflyAttack"}}));
}

TEST_F(DataSaverTest, AnInterruptedSaveKeepsTheOldProgress) {
    ASSERT_TRUE(game.Save(SavedGame{5}));
    // The text a save of level 6 would write, made without touching the folder.
    const std::string newer = DataSaverCodec::ToText([] {
        engine::BinaryRecord record(SavedGame::RecordName);
        record.Set("Level", std::int32_t{6});
        return record;
    }());
    // Cut off halfway, before the new text could take the file's place.
    Put(engine::DataFolder::TempName("cacher.dat"), newer.substr(0, newer.size() / 2));
    // The leftover temporary file must not be read, nor count as damage to the real one.
    EXPECT_EQ(game.Load(SavedGame{1}), SavedGame{5});

    // The next save has to replace the leftover half and clear the temporary name away.
    ASSERT_TRUE(game.Save(SavedGame{6}));
    EXPECT_EQ(game.Load(SavedGame{1}), SavedGame{6});
    EXPECT_FALSE(fs::exists(data / engine::DataFolder::TempName("cacher.dat")));
}

TEST_F(DataSaverTest, AFailedSaveSaysSoAndKeepsTheOldProgress) {
    ASSERT_TRUE(game.Save(SavedGame{5}));
    // A folder that is not empty takes the temporary file's name, so the new text cannot be
    // written there.
    fs::create_directories(data / engine::DataFolder::TempName("cacher.dat") / "in-the-way");
    EXPECT_FALSE(game.Save(SavedGame{6}));
    EXPECT_EQ(game.Load(SavedGame{1}), SavedGame{5});

    Put("not-a-folder", "");
    // The data folder is now a plain file, so nothing can be created inside it.
    engine::DataFolder::SetPath((data / "not-a-folder").string());
    EXPECT_FALSE(game.Save(SavedGame{7}));
}

TEST_F(DataSaverTest, ASaveThatCannotBeReadGivesTheLastGoodOneAndTheNextSaveGoesOn) {
    enum class Breakage { ReadRefused, Edited, OtherRecord, PipeInItsPlace, FolderInItsPlace };
    struct Case {
        Breakage breakage;
        bool nextSaveLands;  // a folder in the file's place cannot be replaced by a file
    };
    const Case cases[] = {{Breakage::ReadRefused, true},
                          {Breakage::Edited, true},
                          {Breakage::OtherRecord, true},
                          {Breakage::PipeInItsPlace, true},
                          {Breakage::FolderInItsPlace, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.breakage));
        // Each case starts from an empty folder with reads allowed, so no backup or refusal
        // carries over from the case before.
        fs::remove_all(data);
        engine::DataFolder::RefuseReads(nullptr);
        ASSERT_TRUE(game.Save(SavedGame{5}));
        // The second save turns level 5 into the backup and leaves 6 in the file that is about to
        // be broken. Every load before the next save must therefore give 5, neither 6 nor the
        // default 1.
        ASSERT_TRUE(game.Save(SavedGame{6}));
        switch (c.breakage) {
            case Breakage::ReadRefused:
                // Tests run as root, whom a file's mode does not stop: refuse at the folder.
                engine::DataFolder::RefuseReads(
                    [](std::string_view name) { return name == "cacher.dat"; });
                break;
            case Breakage::Edited:
                Put("cacher.dat", Get("cacher.dat").substr(1));
                break;
            case Breakage::OtherRecord:
                ASSERT_TRUE(skills.Save(SavedSkills{9, {}}));
                fs::copy_file(File("skillzers.dat"), File("cacher.dat"),
                              fs::copy_options::overwrite_existing);
                break;
            case Breakage::PipeInItsPlace:
                fs::remove(File("cacher.dat"));
                // Opening a pipe for reading normally waits for a writer, so a loader that just
                // opened it would hang here.
                PutPipe("cacher.dat");
                break;
            case Breakage::FolderInItsPlace:
                fs::remove(File("cacher.dat"));
                fs::create_directories(File("cacher.dat") / "inside");
                break;
        }
        // The last good save, not the defaults: the progress is still there.
        SavedGame loaded = game.Load(SavedGame{1});
        EXPECT_EQ(loaded, SavedGame{5});

        // Play goes on from the backup: 5 becomes 6 and is saved over the broken file. Where that
        // cannot land, the save reports false and level 5 must still load.
        ++loaded.Level;
        EXPECT_EQ(game.Save(loaded), c.nextSaveLands);
        // Reads are allowed again, so the next load sees the file itself and shows whether the
        // save really landed.
        engine::DataFolder::RefuseReads(nullptr);
        EXPECT_EQ(game.Load(SavedGame{1}), c.nextSaveLands ? SavedGame{6} : SavedGame{5});
        EXPECT_EQ(DataSaver<SavedGame>("cacher.dat.bak").Load(SavedGame{1}), SavedGame{5})
            << "the broken file never becomes the backup";
    }
}

TEST_F(DataSaverTest, TheBackupIsTheSaveBeforeTheLatest) {
    ASSERT_TRUE(skills.Save(SavedSkills{1, {"Steal"}}));
    // The first save has no earlier one to keep, so it makes no backup.
    EXPECT_FALSE(fs::exists(File("skillzers.dat.bak")));
    ASSERT_TRUE(skills.Save(SavedSkills{2, {"Steal", "Dodge"}}));
    ASSERT_TRUE(skills.Save(SavedSkills{3, {"Steal", "Dodge", "Dive"}}));
    // One generation is kept: after the third save the backup holds the second, and the first is
    // gone.
    EXPECT_EQ(DataSaver<SavedSkills>("skillzers.dat.bak").Load({}),
              (SavedSkills{2, {"Steal", "Dodge"}}));
    EXPECT_EQ(skills.Load({}), (SavedSkills{3, {"Steal", "Dodge", "Dive"}}));
    // Both the save and its backup have a temporary name, and neither may be left behind.
    EXPECT_FALSE(fs::exists(File("skillzers.dat.tmp")));
    EXPECT_FALSE(fs::exists(File("skillzers.dat.bak.tmp")));
}
