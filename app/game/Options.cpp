/*
 * Turns the argument list into an Options value in two stages. One pass over the arguments fills
 * the fields and checks each value by itself; checks across options then refuse combinations that
 * contradict each other and derive the campaign and autoplay flags. The first problem ends the
 * parse with an empty result and one line in `error`. Since the cross checks wait for the end of
 * the pass, options can come in any order, and a repeated option keeps its last value. --help is
 * only recorded, so a later bad argument still makes the whole command line fail.
 */
#include "Options.h"

#include <charconv>

#include "platform/core/NumberText.h"

namespace ob::app {
namespace {

// The ranges of the numeric options: a run asks for at most a million seconds, and a
// frame step below 0.1 ms would ask for absurd frame counts.
constexpr float kMinFrameDt = 1e-4f, kMaxFrameDt = 1.0f;  // seconds
constexpr double kMaxRunSeconds = 1e6;
// The lower limits differ per side and the upper one is shared: 200x16000 is within range, 150x200
// is not because of its width.
constexpr int kMinWidth = 160, kMinHeight = 120, kMaxWindowSide = 16384;  // pixels
// Since --mission takes nothing below 1, a negative Options::mission means the option was not
// given. The checks after the loop rely on this.
constexpr int kFirstMission = 1, kLastMission = 6;

// Reads a whole text as a number, with no blanks or plus sign allowed in front. For the unsigned
// types used here a minus sign fails too, and a number too large for T is an error, not a wrapped
// value.
template <class T>
bool parseValue(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it can't use and still reports success, so "12x"
    // would pass as 12 without the comparison of `end`. An empty text fails through `ec`.
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

const char* usageText() {
    // The defaults and the mission range are written out by hand here. A change to kLastMission or
    // to a default in Options needs the same edit in this text.
    return "usage: outbreak [options]\n"
           "  --headless            run without a window, audio device or GPU\n"
           "  --frame-dt SECONDS    frame step of headless runs (default 0.016667)\n"
           "  --seed N              random seed (default 1)\n"
           "  --scene NAME|INDEX    start in this scene instead of the boot scene\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game-loop time\n"
           "  --data-dir DIR        keep saved progress and settings in DIR\n"
           "  --input FILE          play scripted input (see README)\n"
           "  --screenshot FILE     save a PNG of the window and go on (needs a window)\n"
           "  --screenshot-frame N  take it after frame N (default: the last frame)\n"
           "  --screenshot-at S     take it at the first frame past S seconds\n"
           "  --fullscreen          open the window fullscreen\n"
           "  --gles                draw with OpenGL ES 3.0, as phones do\n"
           "  --autoplay            let the bot play the current mission\n"
           "  --mission N           with --autoplay: play mission N (1-6)\n"
           "  --until-mission-end   with --autoplay: stop when the mission ends\n"
           "  --campaign            the bot plays the whole story from the boot scene\n"
           "                        (also --autoplay started in the boot scene)\n"
           "  --difficulty D        the campaign's difficulty: easy, med or hard\n"
           "                        (default: the saved one)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --help                show this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop doesn't
        // read the value as an option. Whatever comes next is taken, even with dashes in front:
        // "--scene --gles" asks for a scene named "--gles". `arg` is a reference to the option's
        // own element, so messages still name the option after `i` has moved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Returns nullopt so that a branch can set the message and leave in one statement, for
        // example: bad value for --seed: "x".
        auto bad = [&](const std::string& v, const std::string& expected = {}) {
            error = "bad value for " + arg + ": \"" + v + "\"";
            if (!expected.empty()) error += " (expected " + expected + ")";
            return std::nullopt;
        };
        std::string v;
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--autoplay")
            o.autoplay = true;
        else if (arg == "--until-mission-end")
            o.untilMissionEnd = true;
        else if (arg == "--campaign")
            o.campaign = true;
        else if (arg == "--fullscreen")
            o.fullscreen = true;
        else if (arg == "--gles")
            o.gles = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--frame-dt") {
            if (!value(v)) return std::nullopt;
            // The same two constants go to the check and to the message, so the range shown to the
            // user can't drift from the one enforced.
            if (!NumberText::parse(v, kMinFrameDt, kMaxFrameDt, o.frameDt))
                return bad(v, NumberText::range(kMinFrameDt, kMaxFrameDt));
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseValue(v, o.seed)) return bad(v);
        } else if (arg == "--scene") {
            // The scene is stored as given, without looking it up. An empty value counts as no
            // --scene at all, because the checks below test for an empty string.
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // Parsed into a plain number first, so the optional is set only by a valid value.
            // "--frames 0" therefore stays distinct from no --frames: it is a limit of 0, not the
            // absence of one.
            std::uint64_t n = 0;
            if (!parseValue(v, n)) return bad(v);
            o.frames = n;
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            if (!NumberText::parse(v, 0.0, kMaxRunSeconds, s))
                return bad(v, NumberText::range(0.0, kMaxRunSeconds));
            o.seconds = s;
        } else if (arg == "--screenshot-frame") {
            if (!value(v)) return std::nullopt;
            std::uint64_t n = 0;
            if (!parseValue(v, n)) return bad(v);
            o.screenshotFrame = n;
        } else if (arg == "--screenshot-at") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            if (!NumberText::parse(v, 0.0, kMaxRunSeconds, s))
                return bad(v, NumberText::range(0.0, kMaxRunSeconds));
            o.screenshotAt = s;
        } else if (arg == "--mission") {
            if (!value(v)) return std::nullopt;
            if (!NumberText::parse(v, kFirstMission, kLastMission, o.mission))
                return bad(v, NumberText::range(kFirstMission, kLastMission));
        } else if (arg == "--difficulty") {
            if (!value(v)) return std::nullopt;
            // The match is exact and in lower case, so "Hard" and "medium" are refused.
            if (v != "easy" && v != "med" && v != "hard") return bad(v, "easy, med or hard");
            o.difficulty = v;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first lower-case x: "1280x720" gives x = 4, width "1280" and height
            // "720". The npos test has to come first, because x + 1 would otherwise wrap to 0 and
            // the height would be read from the start of the text. A width already stored when the
            // height fails does no harm, as `o` is dropped.
            auto x = v.find('x');
            if (x == std::string::npos ||
                !NumberText::parse(std::string_view(v).substr(0, x), kMinWidth, kMaxWindowSide,
                                   o.width) ||
                !NumberText::parse(std::string_view(v).substr(x + 1), kMinHeight, kMaxWindowSide,
                                   o.height))
                return bad(v, "WxH from " + std::to_string(kMinWidth) + "x" +
                                  std::to_string(kMinHeight) + " to " +
                                  std::to_string(kMaxWindowSide) + "x" +
                                  std::to_string(kMaxWindowSide));
        } else if (arg == "--data-dir" || arg == "--input" || arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // An empty path in these three fields means the option was not given, so an explicit
            // empty value is refused here instead of being silently ignored.
            if (v.empty()) return bad(v);
            (arg == "--data-dir" ? o.dataDir : arg == "--input" ? o.inputScript : o.screenshot) = v;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // The optionals are tested for presence, not value, so "--screenshot-frame 0" needs
    // --screenshot as well.
    if ((o.screenshotFrame || o.screenshotAt) && o.screenshot.empty()) {
        error = "--screenshot-frame and --screenshot-at need --screenshot";
        return std::nullopt;
    }
    // Runs before --campaign turns autoplay on, so "--campaign --until-mission-end" is refused
    // here and not by the next check.
    if (o.untilMissionEnd && !o.autoplay) {
        error = "--until-mission-end needs --autoplay";
        return std::nullopt;
    }
    if (o.campaign && (o.untilMissionEnd || o.mission > 0 || !o.scene.empty())) {
        error = "--campaign starts in the boot scene and plays every mission";
        return std::nullopt;
    }
    // The bot started in the boot scene has the whole story ahead of it.
    if (o.autoplay && !o.untilMissionEnd && o.mission < 0 && o.scene.empty()) o.campaign = true;
    // The order of these last steps matters. A bare --autoplay has just become a campaign, while
    // "--autoplay --mission 3" has not, since its mission is 3. The difficulty check comes after
    // both, so "--autoplay --difficulty hard" is accepted as a campaign.
    if (o.campaign) o.autoplay = true;
    if (!o.difficulty.empty() && !o.campaign) {
        error = "--difficulty needs --campaign";
        return std::nullopt;
    }
    return o;
}

}  // namespace ob::app
