/*
 * Exercises the whole-number preferences kept as name=value lines in one file of the data folder,
 * with a backup of the file before. Preferences is used through static calls and holds its values
 * between them, so a test that changes the file by hand must call Reopen before it reads. Put
 * plants a file's text and Get shows the exact bytes that were written. Where a default is passed
 * to GetInt, it differs from the stored value, so a lost value cannot pass for a kept one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/platform/Preferences.h"

using engine::DataFolder;
using engine::Preferences;

class PreferencesTest : public ScratchFolder {
protected:
    /// Makes the store read the file again, as a new run would.
    void Reopen() {
        DataFolder::SetPath((root / "elsewhere").string());
        // The store has to be asked something while the path points elsewhere. Without this call
        // it would not notice the change, and going back to the old path would leave the held
        // values in use.
        Preferences::HasKey("x");
        DataFolder::SetPath(data.string());
    }
};

TEST_F(PreferencesTest, ValuesAreWrittenAtOnceAndReadBackByTheNextRun) {
    EXPECT_EQ(Preferences::GetInt("ClickDash", 1), 1);
    EXPECT_FALSE(Preferences::HasKey("ClickDash"));
    EXPECT_FALSE(std::filesystem::exists(data)) << "reading a preference writes nothing";

    ASSERT_TRUE(Preferences::SetInt("ClickDash", 0));
    ASSERT_TRUE(Preferences::SetInt("Volume", -7));
    // Read straight after the two calls, with no separate save step: each SetInt has already
    // written the whole file.
    EXPECT_EQ(Get(Preferences::FileName), "ClickDash=0\nVolume=-7\n");

    Reopen();
    EXPECT_TRUE(Preferences::HasKey("ClickDash"));
    EXPECT_EQ(Preferences::GetInt("ClickDash", 1), 0);
    EXPECT_EQ(Preferences::GetInt("Volume", 0), -7);
}

TEST_F(PreferencesTest, AMalformedFileReadsAsEmptyAndIsReplacedByTheNextChange) {
    // Each text breaks one rule: no equals sign, no value, no name, trailing characters, a plus
    // sign, a number too large for int, a broken second line, stray bytes. The last needs its
    // explicit length of 7, since a plain literal would end at the zero byte and leave a sound
    // a=1.
    const std::string garbage[] = {
        "ClickDash",    "ClickDash=",       "=1",
        "ClickDash=1x", "ClickDash=+1",     "ClickDash=99999999999",
        "ok=1\nbroken", "\xff\xfe\x00\x01", std::string("a=1\0b=2", 7),
    };
    for (const std::string& text : garbage) {
        SCOPED_TRACE(text);
        Put(Preferences::FileName, text);
        Reopen();
        EXPECT_FALSE(Preferences::HasKey("ClickDash"));
        EXPECT_EQ(Preferences::GetInt("ClickDash", 1), 1);
        // Matters for the text with ok=1 above a broken line: getting 5 shows that one bad line
        // discards the whole file, its good lines included.
        EXPECT_EQ(Preferences::GetInt("ok", 5), 5);
    }
    ASSERT_TRUE(Preferences::SetInt("ClickDash", 0));
    Reopen();
    EXPECT_EQ(Preferences::GetInt("ClickDash", 1), 0);
}

TEST_F(PreferencesTest, HandEditedButSoundFilesAreRead) {
    // Blank lines, a carriage return before the line end and a space after the number are
    // tolerated, unlike the trailing x in the test above.
    Put(Preferences::FileName, "\nClickDash=0\r\n\nSpeed=12 \n");
    Reopen();
    EXPECT_EQ(Preferences::GetInt("ClickDash", 1), 0);
    EXPECT_EQ(Preferences::GetInt("Speed", 0), 12);
}

TEST_F(PreferencesTest, NamesThatWouldBreakTheFileAreRefused) {
    // An equals sign or a line break in a name would make the line read back as something else,
    // and could spoil the whole file. The refusal comes before any write, so no file appears.
    for (const std::string& name :
         std::vector<std::string>{"", "a=b", "two\nlines", "cr\r", " padded"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Preferences::SetInt(name, 3));
        EXPECT_FALSE(Preferences::HasKey(name));
    }
    EXPECT_FALSE(std::filesystem::exists(File(Preferences::FileName)));
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldValue) {
    ASSERT_TRUE(Preferences::SetInt("ClickDash", 1));
    // A folder with something in it takes the place of the temporary file, so the write fails
    // whatever rights the tests run with.
    std::filesystem::create_directories(File(DataFolder::TempName(Preferences::FileName)) / "x");
    EXPECT_FALSE(Preferences::SetInt("ClickDash", 0));
    // The held value may change only once the file has: after the failure both still say 1, before
    // and after reopening.
    EXPECT_EQ(Preferences::GetInt("ClickDash", 7), 1);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("ClickDash", 7), 1);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadOrIsMalformedGivesWayToTheLastSoundOne) {
    ASSERT_TRUE(Preferences::SetInt("ClickDash", 0));
    // This second write turns the file of the first into the backup, which therefore knows
    // ClickDash but not Volume.
    ASSERT_TRUE(Preferences::SetInt("Volume", 3));
    EXPECT_EQ(Get(DataFolder::BackupName(Preferences::FileName)), "ClickDash=0\n");

    // Tests run as root, whom a file's mode does not stop: the read is refused at the folder.
    DataFolder::RefuseReads([](std::string_view name) { return name == Preferences::FileName; });
    Reopen();
    EXPECT_EQ(Preferences::GetInt("ClickDash", 1), 0);
    EXPECT_EQ(Preferences::GetInt("Volume", 7), 7) << "the backup is the file before the last";

    DataFolder::RefuseReads(nullptr);
    // The value is not a number, so this time the file can be read but not parsed, and the same
    // backup has to step in.
    Put(Preferences::FileName, "ClickDash=on\n");
    Reopen();
    EXPECT_EQ(Preferences::GetInt("ClickDash", 1), 0);
    // Builds on the values taken from the backup and replaces the malformed file, while the backup
    // stays as it was.
    ASSERT_TRUE(Preferences::SetInt("Volume", 4));
    EXPECT_EQ(Get(DataFolder::BackupName(Preferences::FileName)), "ClickDash=0\n")
        << "a malformed file never becomes the backup";
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Volume", 7), 4);
}
