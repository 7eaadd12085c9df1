/*
 * Replays scripted input: parse turns text into timed events, and apply feeds those that are due
 * into an Input through the same setters and pointer calls that live input can use. Each line has
 * the form "at <when> <action>", where when is a frame number, or seconds if it ends in s. Parsing
 * is all or nothing, and the first bad line gives an error with its number. An event fires once:
 * apply marks it as consumed by making its time negative, so a script object plays through a
 * single time.
 */
#include "platform/core/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/core/NumberText.h"

namespace ob {
namespace {

// What a script may ask for: events within a billion frames or seconds, touches by
// a small non-negative id inside a million pixels of the window, axes from -1 to 1.
constexpr double kMaxWhen = 1e9;
// Ids start at 0, so a scripted touch cannot use -1, which Input treats as the mouse.
constexpr int kMaxTouchId = 1 << 20;
constexpr double kMaxPixels = 1e6;
constexpr double kAxisLimit = 1.0;
// Far beyond any hand: a phone spun at 50 radians a second is a broken reading.
constexpr double kMaxGyro = 50.0;

// Words are split at white space, so a name with spaces is written with underscores: "Left_Stick"
// is stored as "Left Stick".
std::string spaced(std::string word) {
    std::replace(word.begin(), word.end(), '_', ' ');
    return word;
}

// "120" means frame 120 and "2s" means two seconds. The suffix is cut off before the number is
// parsed; word is a copy, so the caller's text keeps it.
bool parseWhen(std::string word, InputScript::Event& e) {
    e.atSeconds = !word.empty() && word.back() == 's';
    if (e.atSeconds) word.pop_back();
    return NumberText::parse(word, 0.0, kMaxWhen, e.when);
}

bool parseUpDown(const std::string& word, bool& down) {
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

// Reads the part after "at <when>"; returns the reason when it fails.
std::string parseAction(std::istringstream& in, InputScript::Event& e) {
    using Kind = InputScript::Event::Kind;
    std::string verb, a, b, c, d;
    in >> verb;
    if (verb == "touch") {
        int id = 0;
        double x = 0, y = 0;
        if (!(in >> a >> b >> c >> d)) return "touch needs a phase, an id, x and y";
        // The numbers are checked before the phase, so a line with both wrong reports the number.
        if (!NumberText::parse(b, 0, kMaxTouchId, id))
            return "touch id must be " + NumberText::range(0, kMaxTouchId);
        if (!NumberText::parse(c, -kMaxPixels, kMaxPixels, x) ||
            !NumberText::parse(d, -kMaxPixels, kMaxPixels, y))
            return "touch x and y must be " + NumberText::range(-kMaxPixels, kMaxPixels);
        if (a == "down")
            e.kind = Kind::touchDown;
        else if (a == "move")
            e.kind = Kind::touchMove;
        else if (a == "up")
            e.kind = Kind::touchUp;
        else
            return "touch phase must be down, move or up";
        e.id = id;
        e.position = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }
    if (verb == "gyro") {
        double r[3] = {0, 0, 0};
        for (double& v : r)
            if (!(in >> a) || !NumberText::parse(a, -kMaxGyro, kMaxGyro, v))
                return "gyro needs x, y and z, each " + NumberText::range(-kMaxGyro, kMaxGyro);
        e.kind = Kind::gyro;
        e.rate = {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2])};
        return {};
    }
    bool device = verb == "device";
    bool pad = verb == "pad";
    // Reads the next word into verb again, so "pad axis" and "device axis" share the axis branch
    // below with plain "axis", and the two flags pick the kind. The touch and gyro tests are
    // already past, so "device touch" ends as an unknown event.
    if ((device || pad) && !(in >> verb)) return "device and pad need axis or button";
    if (pad && verb != "axis" && verb != "button") return "pad needs axis or button";
    if (verb == "axis") {
        double v = 0;
        if (!(in >> a >> b)) return "axis needs a name and a number";
        if (!NumberText::parse(b, -kAxisLimit, kAxisLimit, v))
            return "axis value must be " + NumberText::range(-kAxisLimit, kAxisLimit);
        e.kind = device ? Kind::deviceAxis : pad ? Kind::padAxis : Kind::axis;
        e.name = spaced(a);
        e.value = static_cast<float>(v);
        return {};
    }
    // Keys have no device form: "device key" falls through to the unknown event error, and "pad
    // key" was refused above.
    if (verb == "button" || (verb == "key" && !device)) {
        if (!(in >> a >> b) || !parseUpDown(b, e.down))
            return verb + " needs a name and down or up";
        e.kind = verb == "key" ? Kind::key
                 : device      ? Kind::deviceButton
                 : pad         ? Kind::padButton
                               : Kind::button;
        e.name = spaced(a);
        return {};
    }
    return "unknown event \"" + verb + "\"";
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string first, when;
        // A blank line yields no first word and is skipped like a comment, but the loop still
        // counts it, so error numbers match the text.
        if (!(in >> first) || first[0] == '#') continue;
        Event e;
        std::string reason;
        if (first != "at" || !(in >> when) || !parseWhen(when, e))
            reason = "expected \"at <frame>\" or \"at <seconds>s\"";
        else
            reason = parseAction(in, e);
        std::string rest;
        // Each action reads only the words it needs, and a leftover word is an error. A comment
        // therefore needs its own line: "at 5 key A down # jump" fails with unexpected "#".
        if (reason.empty() && (in >> rest)) reason = "unexpected \"" + rest + "\"";
        if (!reason.empty()) {
            error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    return script;
}

// Call this after Input::beginFrame, which would clear the edges set here, and before
// updateLogicalButtons, which turns key and pad states into logical buttons.
void InputScript::apply(Input& input, std::uint64_t frame, double realSeconds) {
    using Kind = Event::Kind;
    // Frames and seconds may mix in one script, so every pending event is checked;
    // events due together apply in written order.
    for (std::size_t i = next_; i < events_.size(); ++i) {
        Event& e = events_[i];
        if (e.when < 0) continue;
        // The test is "at or after", so an event whose exact frame or second was passed over still
        // fires on the next call. The small margin absorbs rounding in summed seconds.
        bool due =
            e.atSeconds ? e.when <= realSeconds + 1e-9 : e.when <= static_cast<double>(frame);
        if (!due) continue;
        switch (e.kind) {
            case Kind::touchDown:
                input.pointerDown(e.id, e.position);
                break;
            case Kind::touchMove:
                input.pointerMove(e.id, e.position);
                break;
            case Kind::touchUp:
                input.pointerUp(e.id, e.position);
                break;
            case Kind::axis:
                input.setVirtualAxis(e.name, e.value);
                break;
            case Kind::button:
                input.setVirtualButton(e.name, e.down);
                break;
            case Kind::deviceAxis:
                input.setDeviceAxis(e.name, e.value);
                break;
            case Kind::deviceButton:
                input.setDeviceButton(e.name, e.down);
                break;
            case Kind::key:
                input.setKey(e.name, e.down);
                break;
            case Kind::padAxis:
                input.setPadAxis(e.name, e.value);
                break;
            case Kind::padButton:
                input.setPadButton(e.name, e.down);
                break;
            case Kind::gyro:
                input.setGyro(e.rate);
                break;
        }
        // Parsed times are never below 0, so a negative one is free to serve as the mark. The loop
        // below then moves next_ past the consumed events at the front. With times 10 and 5, the
        // second fires at frame 5 but next_ stays at 0 until frame 10, when it passes both.
        e.when = -1;  // consumed
    }
    while (next_ < events_.size() && events_[next_].when < 0) ++next_;
}

}  // namespace ob
