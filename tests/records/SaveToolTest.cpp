// outbreak-save end to end: a first-run folder round-trips through get and set.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "RecordsTestUtil.h"
#include "game/records/SaveRecords.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

namespace ob::game {
namespace {

// The status is the tool's exit code, or -1 if it did not exit normally. The text holds standard
// output and standard error together.
struct ToolRun {
    int status;
    std::string out;
};

ToolRun tool(const std::string& args, const std::string& stdinFile = "") {
    // Joining standard error to the pipe lets the tests match error messages as well as results.
    std::string cmd = std::string(OB_SAVE_TOOL) + " " + args + " 2>&1";
    if (!stdinFile.empty()) cmd += " < " + stdinFile;
    ToolRun r{0, ""};
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the tool and returns a wait status, which holds an exit code only after a
    // normal exit. The -1 matches none of the codes the tests expect.
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The tool runs as its own process and shares only the folder with the test, so each change it
// makes is seen by reading the files back.
class SaveTool : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setQuiet(true);
        // Writes the eleven keys of a first run, the number that the list and check tests count.
        firstRunInit(t.store());
        // The trailing space lets a test append the subcommand directly.
        dd = "--data-dir " + t.path().string() + " ";
    }
    void TearDown() override { log::setQuiet(false); }
    test::TempStore t;
    std::string dd;
};

TEST_F(SaveTool, ListShowsEveryKeyOnOneLine) {
    const ToolRun r = tool(dd + "list");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("gold 100\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ads true\n"), std::string::npos);
    EXPECT_NE(r.out.find("difficulty med\n"), std::string::npos);
    EXPECT_NE(r.out.find("gundata <ArrayOfGundata><Gundata><gunname>Pistol</gunname>"),
              std::string::npos);
    // rfind from position 0 is a starts-with test. With gundata ahead of ads, the order cannot be
    // alphabetical.
    EXPECT_EQ(r.out.rfind("gundata ", 0), 0u);  // table order
    // One line for each stored key, so a value that printed its XML over several lines would break
    // the count.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 11);
}

TEST_F(SaveTool, EveryKeyRoundTripsThroughGetAndSet) {
    for (const KeyInfo& k : keyTable) {
        // A first run leaves some keys of the table unwritten, and get fails for those.
        if (!t.store().keyExists(k.key)) continue;
        SCOPED_TRACE(k.key);
        std::string before;
        readWholeFile(t.path() / std::string(k.key), before);
        const ToolRun got = tool(dd + "get " + std::string(k.key));
        ASSERT_EQ(got.status, 0) << got.out;
        EXPECT_EQ(got.out.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u);
        const std::string file = (t.path() / "in.xml").string();
        std::ofstream(file, std::ios::binary) << got.out;
        const ToolRun set = tool(dd + "set " + std::string(k.key) + " " + file);
        ASSERT_EQ(set.status, 0) << set.out;
        std::string after;
        readWholeFile(t.path() / std::string(k.key), after);
        // The stored bytes change even though the value does not, so the round trip is judged by a
        // second get, not by comparing files.
        EXPECT_NE(after, before);  // a fresh salt
        const ToolRun again = tool(dd + "get " + std::string(k.key));
        EXPECT_EQ(again.out, got.out);
        std::filesystem::remove(file);
    }
    // And the game still reads them.
    EXPECT_EQ(t.store().load<int>(keys::gold), 100);
    EXPECT_EQ(loadGundata(t.store()), defaultWeaponList());
}

TEST_F(SaveTool, SetValidatesBeforeWriting) {
    std::string before;
    readWholeFile(t.path() / "gold", before);
    const std::string file = (t.path() / "in.xml").string();
    // In turn: another type's element, text that is no number, a number above the int limit of
    // 2147483647, and an element that is never closed.
    for (const char* bad :
         {"<boolean>true</boolean>", "<int>nope</int>", "<int>3000000000</int>", "<int>1"}) {
        std::ofstream(file, std::ios::binary) << bad;
        const ToolRun r = tool(dd + "set gold " + file);
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_EQ(r.out.rfind("gold: ", 0), 0u) << r.out;
        // The complaint is a single line that begins with the key's name.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
    std::string after;
    readWholeFile(t.path() / "gold", after);
    EXPECT_EQ(after, before);
    // The spaces around the number are accepted, and "-" makes set read standard input in place of
    // a named file.
    std::ofstream(file, std::ios::binary) << "<int>  250 </int>";
    EXPECT_EQ(tool(dd + "set gold -", file).status, 0);
    EXPECT_EQ(t.store().load<int>(keys::gold), 250);
}

TEST_F(SaveTool, CheckReportsBadKeysAndChangesNothing) {
    EXPECT_EQ(tool(dd + "check").status, 0);
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter A is one.
    std::ofstream(t.path() / "diamonds", std::ios::binary) << "\xEF\xBB\xBF"
                                                              "AAAA";
    const ToolRun r = tool(dd + "check");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("diamonds: too short"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("11 keys, 1 bad"), std::string::npos) << r.out;
    // When the game loads an unreadable record it moves it to a .corrupt file, but check must
    // leave the folder as it found it.
    EXPECT_FALSE(std::filesystem::exists(t.path() / "diamonds.corrupt"));
    EXPECT_EQ(tool(dd + "get diamonds").status, 1);
}

// Status 2 means the command line itself is wrong, and a path given as a key counts as that. A
// known key that is not stored gives status 1.
TEST_F(SaveTool, UsageErrors) {
    EXPECT_EQ(tool("").status, 2);
    EXPECT_EQ(tool(dd + "frobnicate").status, 2);
    EXPECT_EQ(tool(dd + "get").status, 2);
    EXPECT_EQ(tool(dd + "set gold").status, 2);
    EXPECT_EQ(tool(dd + "get ../x").status, 2);
    const ToolRun missing = tool(dd + "get damn");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "damn: no such key\n");
}

// A save that fails says why, and a link left at KEY.tmp is removed, not written through.
TEST_F(SaveTool, SetSaysWhyItFailedAndNeverWritesThroughALink) {
    const std::string xml = (t.path() / "value.xml").string();
    std::ofstream(xml) << "<int>7</int>";
    // Used only for its folder, so that the link's target lies outside the data folder.
    test::TempStore outside;
    const auto victim = outside.path() / "victim";
    std::ofstream(victim) << "keep me";
    std::filesystem::create_symlink(victim, t.path() / "gold.tmp");
    ToolRun r = tool(dd + "set gold " + xml);
    EXPECT_EQ(r.status, 0) << r.out;
    std::string text;
    ASSERT_TRUE(readWholeFile(victim, text));
    EXPECT_EQ(text, "keep me");
    // symlink_status looks at the link itself, where a plain exists would follow it to its target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(t.path() / "gold.tmp")));
    EXPECT_EQ(t.store().load<int>(keys::gold), 7);

    // A folder in the temporary's place stands in for a disk that refuses the write.
    std::filesystem::create_directory(t.path() / "diamonds.tmp");
    // A folder with a file in it cannot be removed like the link above, so the write has to fail.
    std::ofstream(t.path() / "diamonds.tmp" / "x") << "x";
    r = tool(dd + "set diamonds " + xml);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot write the key: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("directory"), std::string::npos) << r.out;
}

// A FIFO under a key's name is reported, never waited on.
TEST_F(SaveTool, AFifoKeyIsReportedNotWaitedOn) {
    // The name must be free first, since mkfifo fails on an existing path. Opening a FIFO to read
    // normally blocks until a writer comes, and none does here, so a plain open would hang the
    // test.
    std::filesystem::remove(t.path() / "gold");
    ASSERT_EQ(::mkfifo((t.path() / "gold").c_str(), 0644), 0);
    const ToolRun get = tool(dd + "get gold");
    EXPECT_EQ(get.status, 1) << get.out;
    EXPECT_NE(get.out.find("not a regular file"), std::string::npos) << get.out;
    const ToolRun check = tool(dd + "check");
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find("gold: not a regular file"), std::string::npos) << check.out;
}

}  // namespace
}  // namespace ob::game
