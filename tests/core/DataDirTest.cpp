// Atomic writes: the old content stays readable when a write fails, backups keep the last value.
#include <fstream>

#include "support/EngineFixture.h"

namespace ob::test {
namespace {

TEST(DataDirTest, WritesReplaceAndKeepABackup) {
    TempFolder folder;
    auto file = folder.path() / "gundata";
    ASSERT_TRUE(writeFileAtomically(file, "one", true, "Test"));
    ASSERT_TRUE(writeFileAtomically(file, "two", true, "Test"));
    std::string text;
    ASSERT_TRUE(readWholeFile(file, text));
    EXPECT_EQ(text, "two");
    ASSERT_TRUE(readWholeFile(folder.path() / "gundata.bak", text));
    EXPECT_EQ(text, "one");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "gundata.tmp"));
}

TEST(DataDirTest, AFailedWriteLeavesTheOldContent) {
    TempFolder folder;
    auto file = folder.path() / "setting";
    ASSERT_TRUE(writeFileAtomically(file, "old", false, "Test"));
    // A folder squatting on the temporary name makes the write fail.
    std::filesystem::create_directory(folder.path() / "setting.tmp");
    std::filesystem::create_directory(folder.path() / "setting.tmp" / "x");
    log::setQuiet(true);
    log::Capture capture;
    EXPECT_FALSE(writeFileAtomically(file, "new", false, "Test"));
    EXPECT_FALSE(capture.lines().empty());
    std::string text;
    ASSERT_TRUE(readWholeFile(file, text));
    EXPECT_EQ(text, "old");
}

TEST(DataDirTest, OverrideWinsAndIsCreated) {
    TempFolder folder;
    DataDir::set(folder.path() / "nested" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(DataDir::path()));
    DataDir::set({});
}

}  // namespace
}  // namespace ob::test
