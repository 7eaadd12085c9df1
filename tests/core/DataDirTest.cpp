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

// A folder that cannot be made is reported once, not at every save and load.
TEST(DataDirTest, AFolderThatCannotBeMadeIsReportedOnce) {
    TempFolder folder;
    std::ofstream(folder.path() / "file") << "a file, not a folder";
    DataDir::set(folder.path() / "file" / "data");
    log::setQuiet(true);
    log::Capture capture;
    for (int i = 0; i < 36; ++i) DataDir::path();
    int lines = 0;
    for (const auto& l : capture.lines()) lines += l.message.rfind("cannot create ", 0) == 0;
    EXPECT_EQ(lines, 1);
    DataDir::set({});
    log::setQuiet(false);
}

// The log appends only to a regular file of its own, never through a link.
TEST(DataDirTest, TheLogNeverFollowsALink) {
    TempFolder folder;
    const auto victim = folder.path() / "victim";
    std::ofstream(victim) << "keep me";
    const auto logFile = folder.path() / "outbreak.log";
    std::filesystem::create_symlink(victim, logFile);
    log::setQuiet(true);
    log::Capture capture;
    log::openFile(logFile.string());
    log::info("Test", "a line that must not reach the victim");
    log::openFile("");
    log::setQuiet(false);
    std::string text;
    ASSERT_TRUE(readWholeFile(victim, text));
    EXPECT_EQ(text, "keep me");
    bool warned = false;
    for (const auto& l : capture.lines()) warned |= l.message.rfind("cannot open ", 0) == 0;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace ob::test
