/*
 * Parses a text script of timed input events and replays it into an Input. parse reads one event
 * per line, with its time given as a frame number or as seconds, and stops at the first bad line
 * with a message. apply is then called with the current frame and time, and sends the due events
 * to the matching Input setters. A negative time marks an event as consumed, so a parsed script
 * plays once.
 */
#include "platform/core/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace ob {
namespace {

// Script words are split at whitespace, so names with spaces are written with underscores:
// left_ctrl becomes "left ctrl".
std::string spaced(std::string word) {
    std::replace(word.begin(), word.end(), '_', ' ');
    return word;
}

// The whole word must be consumed, so "12x" fails even though its first digits parse.
bool parseNumber(const std::string& word, double& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && end == word.data() + word.size();
}

// A trailing "s" selects seconds: "90" is frame 90 and "1.5s" is 1.5 seconds. Negative times are
// refused because apply uses them as its consumed mark.
bool parseWhen(std::string word, InputScript::Event& e) {
    e.atSeconds = !word.empty() && word.back() == 's';
    if (e.atSeconds) word.pop_back();
    return parseNumber(word, e.when) && e.when >= 0;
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
    // The stream already stands past the time, so the words read here are the verb and its
    // arguments. A touch id of -1 reaches Input as the mouse.
    if (verb == "touch") {
        double id = 0, x = 0, y = 0;
        if (!(in >> a >> b >> c >> d)) return "touch needs a phase, an id, x and y";
        if (!parseNumber(b, id) || !parseNumber(c, x) || !parseNumber(d, y))
            return "bad touch numbers";
        if (a == "down")
            e.kind = Kind::touchDown;
        else if (a == "move")
            e.kind = Kind::touchMove;
        else if (a == "up")
            e.kind = Kind::touchUp;
        else
            return "touch phase must be down, move or up";
        e.id = static_cast<int>(id);
        e.position = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }
    // "device" is a prefix: the real verb is read next, and the flag picks the override kinds
    // instead of the virtual ones. "key" has no device form and falls through to the unknown event
    // message.
    bool device = verb == "device";
    if (device && !(in >> verb)) return "device needs axis or button";
    if (verb == "axis") {
        double v = 0;
        if (!(in >> a >> b) || !parseNumber(b, v)) return "axis needs a name and a number";
        e.kind = device ? Kind::deviceAxis : Kind::axis;
        e.name = spaced(a);
        e.value = static_cast<float>(v);
        return {};
    }
    if (verb == "button" || (verb == "key" && !device)) {
        if (!(in >> a >> b) || !parseUpDown(b, e.down))
            return verb + " needs a name and down or up";
        e.kind = verb == "key" ? Kind::key : device ? Kind::deviceButton : Kind::button;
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
        // Blank lines and comments are skipped but still counted, so reported line numbers match
        // the text.
        if (!(in >> first) || first[0] == '#') continue;
        Event e;
        std::string reason;
        if (first != "at" || !(in >> when) || !parseWhen(when, e))
            reason = "expected \"at <frame>\" or \"at <seconds>s\"";
        else
            reason = parseAction(in, e);
        // Leftover words make the line an error, so a name typed with a space instead of an
        // underscore does not pass unnoticed.
        std::string rest;
        if (reason.empty() && (in >> rest)) reason = "unexpected \"" + rest + "\"";
        if (!reason.empty()) {
            error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    return script;
}

void InputScript::apply(Input& input, std::uint64_t frame, double realSeconds) {
    using Kind = Event::Kind;
    // Frames and seconds may mix in one script, so every pending event is checked;
    // events due together apply in written order.
    for (std::size_t i = next_; i < events_.size(); ++i) {
        Event& e = events_[i];
        // Skips events consumed out of order: if the second event is due before the first, next_
        // must wait at the first while the second is passed over here.
        if (e.when < 0) continue;
        // Late events still fire: one set for frame 30 runs at frame 32 if the calls skip ahead.
        // The small margin absorbs rounding in summed time, where ten steps of 0.1 fall just short
        // of 1.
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
        }
        e.when = -1;  // consumed
    }
    while (next_ < events_.size() && events_[next_].when < 0) ++next_;
}

}  // namespace ob
