// The preference store survives restarts, skips bad lines and keeps odd keys intact.
#include <fstream>

#include "support/EngineFixture.h"

namespace ob::test {
namespace {

TEST(PrefsTest, ValuesSurviveAReload) {
    TempFolder folder;
    auto file = folder.path() / "prefs.txt";
    {
        Prefs p(file);
        p.setInt("mission", 3);
        p.setFloat("sensitivity", 0.25f);
        p.setString("name with space", "a b\nc\\d");
    }
    Prefs p(file);
    EXPECT_EQ(p.getInt("mission"), 3);
    EXPECT_FLOAT_EQ(p.getFloat("sensitivity"), 0.25f);
    EXPECT_EQ(p.getString("name with space"), "a b\nc\\d");
    EXPECT_EQ(p.getInt("missing", 9), 9);
    p.deleteKey("mission");
    EXPECT_FALSE(Prefs(file).hasKey("mission"));
}

TEST(PrefsTest, UnreadableLinesAreLoggedAndSkipped) {
    TempFolder folder;
    auto file = folder.path() / "prefs.txt";
    std::ofstream(file) << "i good 4\ngarbage\nx key 1\ni number notanumber\n";
    log::setQuiet(true);
    log::Capture capture;
    Prefs p(file);
    EXPECT_EQ(p.getInt("good"), 4);
    EXPECT_EQ(p.getInt("number", -1), -1);  // present but not a number: the fallback
    EXPECT_EQ(capture.lines().size(), 2u);
}

}  // namespace
}  // namespace ob::test
