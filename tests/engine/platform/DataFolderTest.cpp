#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "engine/platform/DataFolder.h"

using engine::DataFolder;
namespace fs = std::filesystem;

class DataFolderTest : public ScratchFolder {};

TEST_F(DataFolderTest, ReadingCreatesNothingAndWritingCreatesTheFolder) {
    EXPECT_EQ(DataFolder::Read("cacher.dat"), std::nullopt);
    EXPECT_FALSE(fs::exists(data)) << "a read must leave no trace on disk";

    ASSERT_TRUE(DataFolder::Write("cacher.dat", std::string("one\0two", 7)));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), std::string("one\0two", 7));
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "x"));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "x");
    EXPECT_FALSE(fs::exists(File(DataFolder::TempName("cacher.dat"))));
}

TEST_F(DataFolderTest, ReadingCanRefuseFilesBeyondASize) {
    Put("big", std::string(10000, 'x'));
    EXPECT_EQ(DataFolder::Read("big", 10000)->size(), 10000u);
    EXPECT_EQ(DataFolder::Read("big", 9999), std::nullopt);
    EXPECT_EQ(DataFolder::Read("big", 0), std::nullopt);
    Put("empty", "");
    EXPECT_EQ(DataFolder::Read("empty", 0), "");
}

TEST_F(DataFolderTest, AStaleTempFileFromAnInterruptedWriteIsHarmless) {
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "old progress"));
    // A write that died before its rename leaves only the temp file behind.
    Put(DataFolder::TempName("cacher.dat"), "half a fi");
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "old progress");

    ASSERT_TRUE(DataFolder::Write("cacher.dat", "new progress"));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "new progress");
    EXPECT_FALSE(fs::exists(File(DataFolder::TempName("cacher.dat"))));
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(DataFolder::Write("cacher.dat", "old progress"));
    // A folder where the temp file must go makes the write fail before anything is replaced.
    fs::create_directory(File(DataFolder::TempName("cacher.dat")));
    fs::create_directory(File(DataFolder::TempName("cacher.dat")) / "blocker");
    EXPECT_FALSE(DataFolder::Write("cacher.dat", "new progress"));
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "old progress");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeFailsSoftly) {
    Put("plainfile", "");
    DataFolder::SetPath((data / "plainfile" / "inner").string());
    EXPECT_FALSE(DataFolder::Write("cacher.dat", "x"));
    EXPECT_FALSE(DataFolder::AppendLine("log.jsonl", "x"));
}

TEST_F(DataFolderTest, OnlyPlainFileNamesAreUsed) {
    for (const std::string& name : std::vector<std::string>{
             "", ".", "..", "../escape", "sub/file", "back\\slash", std::string("nul\0name", 8)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::Write(name, "x"));
        EXPECT_FALSE(DataFolder::AppendLine(name, "x"));
        EXPECT_EQ(DataFolder::Read(name), std::nullopt);
        EXPECT_EQ(DataFolder::FilePath(name), "");
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
    EXPECT_EQ(DataFolder::FilePath("a.dat"), (data / "a.dat").string());
}

TEST_F(DataFolderTest, AppendedLinesNeverMergeWithAnUnfinishedOne) {
    Put("events.jsonl", "first\nunfinished");
    ASSERT_TRUE(DataFolder::AppendLine("events.jsonl", "second"));
    ASSERT_TRUE(DataFolder::AppendLine("events.jsonl", "third"));
    EXPECT_EQ(Get("events.jsonl"), "first\nunfinished\nsecond\nthird\n");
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
    EXPECT_FALSE(fs::exists(home));

    ASSERT_TRUE(DataFolder::Write("cacher.dat", "x"));
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_EQ(DataFolder::Read("cacher.dat"), "x");
    EXPECT_TRUE(fs::exists(home / "Velmora" / "Velmora" / "cacher.dat"));
}
