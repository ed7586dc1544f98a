/*
 * Tests reading and writing named files in the data folder, using real files in a scratch folder.
 * Write goes through a temporary file that then takes the real name; WriteWithBackup also keeps
 * the previous file if the caller's check accepts it, and ReadWithBackup falls back to that copy.
 * The fixture plants pipes, links and folders where files belong, while RefuseReads and
 * RefuseWrites stand in for a failing disk. Expected contents are often checked with Get, apart
 * from the read being tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WebStorage.h"

using engine::DataFolder;
namespace fs = std::filesystem;

class DataFolderTest : public ScratchFolder {
protected:
    /// What the player might find in a file's place instead of a file.
    enum class Stranger { Pipe, LinkToEndlessDevice, Folder };
    // Creates the data folder first, as no write may have done so yet. The name must be free:
    // creating a symlink over an existing entry throws.
    void Plant(const std::string& name, Stranger what) const {
        fs::create_directories(data);
        switch (what) {
            case Stranger::Pipe:
                PutPipe(name);
                break;
            case Stranger::LinkToEndlessDevice:
                // /dev/zero never runs out, so a reader that followed the link and read to the end
                // would not come back.
                fs::create_symlink("/dev/zero", File(name));
                break;
            case Stranger::Folder:
                // The inner folder keeps this one from being empty, so a plain remove or a rename
                // over it fails.
                fs::create_directories(File(name) / "inside");
                break;
        }
    }
    static constexpr Stranger Strangers[] = {Stranger::Pipe, Stranger::LinkToEndlessDevice,
                                             Stranger::Folder};

    // Stands for a caller's own check of its format: good text starts with "good".
    static bool Good(std::string_view text) { return text.starts_with("good"); }
};

TEST_F(DataFolderTest, ReadingCreatesNothingAndWritingCreatesTheFolder) {
    EXPECT_EQ(DataFolder::Read("cacher.dat"), std::nullopt);
    EXPECT_FALSE(fs::exists(data)) << "a read must leave no trace on disk";

    // The explicit length of 7 keeps the zero byte, which shows that contents are treated as bytes
    // and not as a C string.
    ASSERT_TRUE(DataFolder::Write("cacher.dat", std::string("one\0two", 7)));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), std::string("one\0two", 7));
    // Shorter than the text before it, so any tail of the old contents would show.
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "x"));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "x");
    EXPECT_FALSE(fs::exists(File(DataFolder::TempName("cacher.dat"))));
}

TEST_F(DataFolderTest, ReadingCanRefuseFilesBeyondASize) {
    Put("big", std::string(10000, 'x'));
    // The limit is inclusive: 10000 bytes pass a limit of 10000. One byte over gives nullopt, not
    // a shortened text.
    EXPECT_EQ(DataFolder::Read("big", 10000)->size(), 10000u);
    EXPECT_EQ(DataFolder::Read("big", 9999), std::nullopt);
    // A limit of 0 is a real limit and does not mean unlimited.
    EXPECT_EQ(DataFolder::Read("big", 0), std::nullopt);
    Put("empty", "");
    EXPECT_EQ(DataFolder::Read("empty", 0), "");
}

TEST_F(DataFolderTest, AStaleTempFileFromAnInterruptedWriteIsHarmless) {
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "old progress"));
    // A write that died before its rename leaves only the temp file behind.
    Put(DataFolder::TempName("cacher.dat"), "half a fi");
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "old progress");

    // The next write reuses the same temporary name, so it must replace the leftover, not add to
    // it or fail on it. Its rename then takes the name away.
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "new progress"));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "new progress");
    EXPECT_FALSE(fs::exists(File(DataFolder::TempName("cacher.dat"))));
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "old progress"));
    // A folder where the temp file must go makes the write fail before anything is replaced.
    fs::create_directory(File(DataFolder::TempName("cacher.dat")));
    // With something inside, the folder cannot be cleared out of the way by a plain remove.
    fs::create_directory(File(DataFolder::TempName("cacher.dat")) / "blocker");
    EXPECT_FALSE(DataFolder::Write("cacher.dat", "new progress"));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "old progress");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeFailsSoftly) {
    Put("plainfile", "");
    // The path runs through a plain file, so no folder can be created below it, whatever rights
    // the test runs with.
    DataFolder::SetPath((data / "plainfile" / "inner").string());
    EXPECT_FALSE(DataFolder::Write("cacher.dat", "x"));
    EXPECT_FALSE(DataFolder::AppendLine("log.jsonl", "x"));
}

TEST_F(DataFolderTest, OnlyPlainFileNamesAreUsed) {
    // The last name has an explicit length of 8 to keep its zero byte; a system call would see
    // only "nul" and open a different file from the one named.
    for (const std::string& name : std::vector<std::string>{
             "", ".", "..", "../escape", "sub/file", "back\\slash", std::string("nul\0name", 8)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::Write(name, "x"));
        EXPECT_FALSE(DataFolder::AppendLine(name, "x"));
        EXPECT_EQ(DataFolder::Read(name), std::nullopt);
        EXPECT_EQ(DataFolder::FilePath(name), "");
    }
    // This is where "../escape" would have landed.
    EXPECT_FALSE(fs::exists(root / "escape"));
    EXPECT_EQ(DataFolder::FilePath("a.dat"), (data / "a.dat").string());
}

TEST_F(DataFolderTest, AppendedLinesNeverMergeWithAnUnfinishedOne) {
    // The second line has no newline, as after a write that was cut off. AppendLine must end it
    // first, or "second" would be glued to it.
    Put("events.jsonl", "first\nunfinished");
    ASSERT_TRUE(DataFolder::AppendLine("events.jsonl", "second"));
    ASSERT_TRUE(DataFolder::AppendLine("events.jsonl", "third"));
    EXPECT_EQ(Get("events.jsonl"), "first\nunfinished\nsecond\nthird\n");
    // A newline inside the text would read back as two entries, so the whole line is refused and
    // the file stays as it was.
    EXPECT_FALSE(DataFolder::AppendLine("events.jsonl", "two\nlines"));
    EXPECT_EQ(Get("events.jsonl"), "first\nunfinished\nsecond\nthird\n");
}

TEST_F(DataFolderTest, TheUsersFolderIsMadeOnlyByTheFirstWrite) {
    const fs::path home = root / "xdg";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    DataFolder::SetPath("");
    const std::string expected = (home / "Velmora" / "Velmora").string() + "/";
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_EQ(DataFolder::Read("cacher.dat"), std::nullopt);
    // Neither asking for the path nor reading has made even the topmost folder.
    EXPECT_FALSE(fs::exists(home));

    ASSERT_TRUE(DataFolder::Write("cacher.dat", "x"));
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "x");
    EXPECT_TRUE(fs::exists(home / "Velmora" / "Velmora" / "cacher.dat"));
}

TEST_F(DataFolderTest, OnlyPlainFilesAreReadSoAPipeInASavesPlaceCannotHoldTheGame) {
    for (const Stranger what : Strangers) {
        SCOPED_TRACE(static_cast<int>(what));
        Plant("cacher.dat", what);
        // A blocking open of the pipe would never return: nobody writes to it.
        EXPECT_EQ(DataFolder::Read("cacher.dat", 1 << 20), std::nullopt);
        // Something is there even though it cannot be read. Telling this apart from a missing file
        // matters to ReadWithBackup, which turns to the backup only in the first case.
        EXPECT_TRUE(DataFolder::Exists("cacher.dat"));
        EXPECT_FALSE(DataFolder::AppendLine("cacher.dat", "a line nobody would read"));
        // Frees the name for the next kind; remove_all is needed because the planted folder is not
        // empty.
        fs::remove_all(File("cacher.dat"));
    }
    EXPECT_FALSE(DataFolder::Exists("cacher.dat"));
}

TEST_F(DataFolderTest, NoWriteFollowsALinkPlantedInTheFolder) {
    // Both targets lie outside the data folder. One exists and must keep its text; the other does
    // not and must not come into being.
    const fs::path victim = root / "victim";
    const fs::path nowhere = root / "nowhere";
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "good old"));
    std::ofstream(victim) << "not the game's";
    // Where a save's bytes go on their way (its temporary file, its backup's, the backup, the
    // save itself) and a log that is appended to.
    for (const std::string& name :
         {DataFolder::TempName("cacher.dat"), DataFolder::TempName("cacher.dat.bak"),
          std::string("cacher.dat.bak"), std::string("cacher.dat"), std::string("events.jsonl")}) {
        SCOPED_TRACE(name);
        for (const fs::path& target : {victim, nowhere}) {
            // Removes the file or link left by the previous round, since create_symlink does not
            // overwrite. Only the link goes, not what it points to.
            fs::remove(File(name));
            fs::create_symlink(target, File(name));
            // Both writes must succeed in spite of the link. The plain Write comes second, so the
            // save ends each round as "good old", which is checked after the loops.
            ASSERT_TRUE(DataFolder::WriteWithBackup("cacher.dat", "good new", 100, Good));
            ASSERT_TRUE(DataFolder::Write("cacher.dat", "good old"));
            // Appending works on the existing file instead of replacing it, so here a link has to
            // make the call fail.
            if (name == "events.jsonl") {
                EXPECT_FALSE(DataFolder::AppendLine(name, "x"));
            }
            std::ifstream in(victim);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
            EXPECT_FALSE(fs::exists(nowhere)) << "a dangling link must not make its target";
        }
    }
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "good old");
    // The link was replaced by a regular file under the same name.
    EXPECT_FALSE(fs::is_symlink(File("cacher.dat")));
}

TEST_F(DataFolderTest, LeftoverTemporaryFilesAreRemovedAtStartUp) {
    // Called before anything has created the data folder, so the sweep must cope with its absence.
    DataFolder::RemoveLeftovers();
    EXPECT_FALSE(fs::exists(data)) << "a folder with nothing to tidy is not made";

    std::ofstream(root / "victim") << "kept";
    Put("cacher.dat", "progress");
    Put(DataFolder::TempName("cacher.dat"), "half a fi");
    // The sweep has to remove the link itself; following it would delete the victim outside the
    // folder.
    fs::create_symlink(root / "victim", File(DataFolder::TempName("skillzers.dat")));
    fs::create_directories(File("someone's.tmp"));
    DataFolder::RemoveLeftovers();
    EXPECT_FALSE(fs::exists(File(DataFolder::TempName("cacher.dat"))));
    EXPECT_FALSE(fs::is_symlink(File(DataFolder::TempName("skillzers.dat"))));
    EXPECT_TRUE(fs::exists(root / "victim"));
    EXPECT_TRUE(fs::is_directory(File("someone's.tmp"))) << "folders are not ours to remove";
    EXPECT_EQ(Get("cacher.dat"), "progress");
}

TEST_F(DataFolderTest, AFileThatCannotBeReadOrIsBadGivesWayToItsGoodBackup) {
    enum class Main { Good, Bad, Refused, Folder, Pipe, Missing };
    struct Case {
        Main main;
        const char* backup;  // nullptr: no backup
        std::optional<std::string> read;
    };
    // The backup counts only when the main file is there but cannot be read or fails the check,
    // and then it must pass the same check: a bad main with a bad backup gives nothing.
    const Case cases[] = {
        {Main::Good, "good backup", "good main"},
        {Main::Bad, "good backup", "good backup"},
        {Main::Refused, "good backup", "good backup"},
        {Main::Folder, "good backup", "good backup"},
        {Main::Pipe, "good backup", "good backup"},
        {Main::Bad, "bad backup", std::nullopt},
        {Main::Refused, nullptr, std::nullopt},
        // A player who deleted the save starts afresh, whatever the backup holds.
        {Main::Missing, "good backup", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.main));
        // Starts each case from an empty place, so no file or backup of the case before can supply
        // the answer.
        fs::remove_all(data);
        if (c.backup) Put(DataFolder::BackupName("cacher.dat"), c.backup);
        // For Refused the file on disk is sound, so only the refused read can send the call to the
        // backup.
        if (c.main == Main::Good || c.main == Main::Refused) Put("cacher.dat", "good main");
        if (c.main == Main::Bad) Put("cacher.dat", "bad main");
        if (c.main == Main::Folder) Plant("cacher.dat", Stranger::Folder);
        if (c.main == Main::Pipe) Plant("cacher.dat", Stranger::Pipe);
        // Set again for each case, and it matches the main name only, which leaves the backup
        // readable.
        DataFolder::RefuseReads(
            [&](std::string_view name) { return c.main == Main::Refused && name == "cacher.dat"; });
        EXPECT_EQ(DataFolder::ReadWithBackup("cacher.dat", 100, Good), c.read);
    }
}

TEST_F(DataFolderTest, TheBackupKeepsTheLastGoodFileAndABadOneNeverReplacesIt) {
    ASSERT_TRUE(DataFolder::WriteWithBackup("cacher.dat", "good 1", 100, Good));
    EXPECT_FALSE(DataFolder::Exists(DataFolder::BackupName("cacher.dat"))) << "nothing to keep";
    // The backup trails by one save: writing "good 2" moves "good 1" into it.
    ASSERT_TRUE(DataFolder::WriteWithBackup("cacher.dat", "good 2", 100, Good));
    EXPECT_EQ(Get(DataFolder::BackupName("cacher.dat")), "good 1");

    Put("cacher.dat", "bad, edited by hand");
    // The old file now fails the check, so it is overwritten without being kept. Copying it would
    // have lost "good 1", the only good copy left.
    ASSERT_TRUE(DataFolder::WriteWithBackup("cacher.dat", "good 3", 100, Good));
    EXPECT_EQ(Get(DataFolder::BackupName("cacher.dat")), "good 1");
    EXPECT_EQ(Get("cacher.dat"), "good 3");

    // An unreadable save is replaced by the new one, and the backup stays as the last good.
    DataFolder::RefuseReads([](std::string_view name) { return name == "cacher.dat"; });
    ASSERT_TRUE(DataFolder::WriteWithBackup("cacher.dat", "good 4", 100, Good));
    EXPECT_EQ(Get(DataFolder::BackupName("cacher.dat")), "good 1");
    // Get still sees the contents although DataFolder's reads of this name are refused, so the
    // replacement can be checked without lifting the refusal.
    EXPECT_EQ(Get("cacher.dat"), "good 4");
    EXPECT_FALSE(fs::exists(File(DataFolder::TempName("cacher.dat.bak"))));
}

TEST_F(DataFolderTest, ARefusedWriteLeavesTheOldFileAndNothingBesideItUntilReset) {
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "old"));
    // The rule is matched against the name the caller asked for, not the temporary one, and the
    // refused write must leave no temporary file either.
    DataFolder::RefuseWrites([](std::string_view name) { return name == "cacher.dat"; });
    EXPECT_FALSE(DataFolder::Write("cacher.dat", "new"));
    EXPECT_FALSE(DataFolder::WriteWithBackup("cacher.dat", "new", 100, Good));
    EXPECT_EQ(Get("cacher.dat"), "old");
    EXPECT_FALSE(fs::exists(File(DataFolder::TempName("cacher.dat"))));
    EXPECT_TRUE(DataFolder::Write("skillzers.dat", "other files still go")) << "only the named one";

    DataFolder::Reset();
    // The path is set again after Reset, so that the last write goes to the scratch folder.
    DataFolder::SetPath(data.string());
    EXPECT_TRUE(DataFolder::Write("cacher.dat", "new"));
    EXPECT_EQ(Get("cacher.dat"), "new");
}

// A page whose browser refused its storage plays on from memory: what is written can be read
// back in this visit, but no write (whole file, backed-up save or appended line) says it was
// kept, so nothing tells the player that progress was saved.
TEST_F(DataFolderTest, StorageRefusedKeepsFilesForTheVisitButNoWriteReportsDone) {
    {
        // Storage is back as a fresh page finds it however this block ends.
        struct Refused {
            Refused() { engine::WebStorage::MarkRefused(); }
            ~Refused() { engine::WebStorage::Reset(); }
        } refused;
        // Each kind of write does its work in memory but returns false, since the text will not
        // outlast the visit.
        EXPECT_FALSE(DataFolder::Write("save.dat", "good one"));
        EXPECT_FALSE(DataFolder::WriteWithBackup("prefs.txt", "good prefs", 100, Good));
        EXPECT_FALSE(DataFolder::AppendLine("log.jsonl", "{}"));
        // The same text that was reported as not kept can still be read back.
        EXPECT_EQ(DataFolder::Read("save.dat").value_or(""), "good one");
    }
    // The block's end has run the destructor and reset the storage, so writes report success
    // again.
    EXPECT_TRUE(DataFolder::Write("save.dat", "good two"));
    EXPECT_TRUE(DataFolder::AppendLine("log.jsonl", "{}"));
}
