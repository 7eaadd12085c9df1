// The command line: every option parses, bad usage gets one clear line.
#include <gtest/gtest.h>

#include "Options.h"

namespace ob::app {
namespace {

// Each test gets its own named vector here, so a braced list or a row of a const table can be
// passed alike. An empty result means the arguments were refused and error holds the reason.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    return parseOptions(args, error);
}

TEST(OptionsTest, ParsesAFullHeadlessRun) {
    std::string error;
    // The list has to stay a valid combination: --until-mission-end is refused without --autoplay.
    auto o = parse({"--headless", "--frame-dt", "0.02", "--seed", "42", "--scene", "City",
                    "--frames", "600", "--data-dir", "/tmp/x", "--input", "moves.txt", "--autoplay",
                    "--mission", "3", "--until-mission-end", "--size", "800x600"},
                   error);
    // ASSERT leaves the test here on a refusal, because reading through an empty optional below
    // would be undefined.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_FLOAT_EQ(o->frameDt, 0.02f);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->scene, "City");
    EXPECT_EQ(o->frames, 600u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->mission, 3);
    EXPECT_TRUE(o->untilMissionEnd);
    EXPECT_EQ(o->width, 800);
}

TEST(OptionsTest, ParsesAWindowedRunWithAScreenshot) {
    std::string error;
    auto o = parse({"--screenshot", "city.png", "--screenshot-at", "2.5", "--seconds", "4",
                    "--fullscreen", "--gles"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->headless);
    EXPECT_TRUE(o->gles);
    EXPECT_EQ(o->screenshot, "city.png");
    EXPECT_EQ(o->screenshotAt, 2.5);
    // A time alone leaves the frame choice unset; the second parse below sets it to 30.
    EXPECT_FALSE(o->screenshotFrame);
    EXPECT_TRUE(o->fullscreen);
    // The assignment replaces the whole result, so --gles from the first list cannot carry over
    // into the last check.
    o = parse({"--screenshot", "boot.png", "--screenshot-frame", "30"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshotFrame, 30u);
    EXPECT_FALSE(o->gles) << "desktop GL unless asked";
}

// Either --campaign or a bare --autoplay selects the campaign; --until-mission-end, --mission or
// --scene beside --autoplay turns that off.
TEST(OptionsTest, TheBotStartedInTheBootScenePlaysTheCampaign) {
    struct Case {
        std::vector<std::string> args;
        bool campaign;
        const char* difficulty;
    } cases[] = {
        {{"--campaign"}, true, ""},
        {{"--campaign", "--difficulty", "hard"}, true, "hard"},
        {{"--autoplay"}, true, ""},
        {{"--autoplay", "--difficulty", "easy"}, true, "easy"},
        {{"--autoplay", "--until-mission-end"}, false, ""},  // the boot's one mission
        {{"--autoplay", "--mission", "2"}, false, ""},
        {{"--autoplay", "--scene", "6"}, false, ""},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->campaign, c.campaign) << c.args.size();
        // This shortcut holds because each non-empty row names --campaign or --autoplay. A row
        // with neither would need an expected value of its own.
        EXPECT_EQ(o->autoplay, c.campaign || !c.args.empty());
        EXPECT_EQ(o->difficulty, c.difficulty);
    }
}

TEST(OptionsTest, BadUsageIsRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad value for --frames: \"ten\""},
        {{"--frame-dt", "0"},
         "bad value for --frame-dt: \"0\" (expected a number from 0.0001 to 1)"},
        {{"--mission", "7"},
         "bad value for --mission: \"7\" (expected a whole number from 1 to 6)"},
        {{"--size", "big"},
         "bad value for --size: \"big\" (expected WxH from 160x120 to 16384x16384)"},
        {{"--until-mission-end"}, "--until-mission-end needs --autoplay"},
        {{"--campaign", "--difficulty", "medium"},
         "bad value for --difficulty: \"medium\" (expected easy, med or hard)"},
        {{"--difficulty", "easy"}, "--difficulty needs --campaign"},
        {{"--campaign", "--mission", "3"},
         "--campaign starts in the boot scene and plays every mission"},
        {{"--campaign", "--autoplay", "--until-mission-end"},
         "--campaign starts in the boot scene and plays every mission"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--screenshot-frame", "5"}, "--screenshot-frame and --screenshot-at need --screenshot"},
        {{"--screenshot", "a.png", "--screenshot-at", "-1"},
         "bad value for --screenshot-at: \"-1\" (expected a number from 0 to 1e+06)"},
    };
    // The whole message is compared, so a change to the parser's wording or to a range limit must
    // be repeated in its row. The fresh string keeps one row's message from satisfying the next.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// Numbers that parse but that no run can use: each is refused (exit 2 in the game)
// instead of a run that never stops or asks for absurd frame counts.
TEST(OptionsTest, HostileNumbersAreRefused) {
    // Several rows sit just past a type's limit: 2147483648 is one more than a 32-bit int holds,
    // and 18446744073709551616 is 2^64, which would wrap to 0 as a 64-bit seed. NaN compares false
    // with both bounds, so a test for "too small or too large" would let it through. "0.5junk" has
    // a valid start, so the whole text must be consumed.
    const std::vector<std::vector<std::string>> cases = {
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "-inf"},
        {"--seconds", "1e300"},
        {"--seconds", "-0.5"},
        {"--frame-dt", "nan"},
        {"--frame-dt", "1e-30"},
        {"--frame-dt", "inf"},
        {"--frame-dt", "2"},
        {"--frame-dt", "-nan"},
        {"--screenshot-at", "nan"},
        {"--mission", "2147483648"},
        {"--size", "99999999x720"},
        {"--size", "1280x-720"},
        {"--size", "nanxnan"},
        {"--frames", "-1"},
        {"--seed", "18446744073709551616"},
        {"--frame-dt", "0.5junk"},
        {"--seconds", ""},
    };
    // The row is copied because the next line may add to it and the table is const.
    for (std::vector<std::string> args : cases) {
        // Alone, --screenshot-at is refused for lacking --screenshot, with a message that has no
        // "bad value for". Adding the pair in front leaves the number as the only fault, still
        // last for args.back().
        if (args[0] == "--screenshot-at") args.insert(args.begin(), {"--screenshot", "a.png"});
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args.back();
        EXPECT_NE(error.find("bad value for"), std::string::npos) << args.back() << ": " << error;
    }
    std::string error;
    // Both limits are inclusive. As a float, 0.0001 rounds slightly below the double 0.0001, so
    // comparing the narrowed value with a double bound would refuse it.
    auto o = parse({"--frame-dt", "0.0001", "--seconds", "1000000"}, error);
    ASSERT_TRUE(o) << "the ends of the ranges are allowed: " << error;
    EXPECT_FLOAT_EQ(o->frameDt, 0.0001f);
}

}  // namespace
}  // namespace ob::app
