// The command line: every option parses, bad usage gets one clear line.
#include <gtest/gtest.h>

#include "Options.h"

namespace ob::app {
namespace {

std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    return parseOptions(args, error);
}

TEST(OptionsTest, ParsesAFullHeadlessRun) {
    std::string error;
    auto o = parse({"--headless", "--frame-dt", "0.02", "--seed", "42", "--scene", "City",
                    "--frames", "600", "--data-dir", "/tmp/x", "--input", "moves.txt", "--autoplay",
                    "--mission", "3", "--until-mission-end", "--size", "800x600"},
                   error);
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
    auto o = parse(
        {"--screenshot", "city.png", "--screenshot-at", "2.5", "--seconds", "4", "--fullscreen"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->screenshot, "city.png");
    EXPECT_EQ(o->screenshotAt, 2.5);
    EXPECT_FALSE(o->screenshotFrame);
    EXPECT_TRUE(o->fullscreen);
    o = parse({"--screenshot", "boot.png", "--screenshot-frame", "30"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshotFrame, 30u);
}

TEST(OptionsTest, BadUsageIsRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad value for --frames: \"ten\""},
        {{"--frame-dt", "0"}, "bad value for --frame-dt: \"0\""},
        {{"--mission", "7"}, "bad value for --mission: \"7\""},
        {{"--size", "big"}, "bad value for --size: \"big\""},
        {{"--until-mission-end"}, "--until-mission-end needs --autoplay"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--screenshot-frame", "5"}, "--screenshot-frame and --screenshot-at need --screenshot"},
        {{"--screenshot", "a.png", "--screenshot-at", "-1"},
         "bad value for --screenshot-at: \"-1\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace ob::app
