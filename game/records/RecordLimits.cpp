/*
 * Pulls the numbers of a loaded record into their ranges and reports each change. Every
 * clampToLimits overload passes its record's numbers through a fresh Clamper, which edits them in
 * place and gathers the notes the overload returns. Integers need only the bounds, while floats
 * also need the fallback record, since a NaN has no nearest bound. A field not passed to the
 * Clamper stays as loaded.
 */
#include "game/records/RecordLimits.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ob::game {
namespace {

constexpr int kMaxQuality = 3;  // quality levels 0 to 3
constexpr int kMaxFpsStep = 8;  // 30 x 8 = 240 frames per second
constexpr int kMaxVolume = 10;  // volume steps 0 to 10
constexpr float kMaxSensitivity = 100.0f;
constexpr float kMaxCanvasUnits = 10000.0f;   // sizes and positions on the controls canvas
constexpr float kMaxGyroSensitivity = 10.0f;  // degrees of view per degree of turn

class Clamper {
  public:
    void number(const char* field, int& v, int lo, int hi) {
        const int clamped = std::clamp(v, lo, hi);
        if (clamped != v) note(field, std::to_string(v), std::to_string(clamped));
        v = clamped;
    }
    // The finite test comes first because std::clamp would hand a NaN straight back. An infinity
    // also takes the fallback, not the nearer bound. The fallback is stored unchecked, so it has
    // to be finite and in range itself.
    void number(const std::string& field, float& v, float lo, float hi, float fallback) {
        const float next = std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
        if (next != v) note(field, text(v), text(next));
        v = next;
    }
    void ui(const std::string& field, UI& v, const UI& fallback) {
        number(field + ".size.x", v.size.x, 0, kMaxCanvasUnits, fallback.size.x);
        number(field + ".size.y", v.size.y, 0, kMaxCanvasUnits, fallback.size.y);
        number(field + ".position.x", v.position.x, -kMaxCanvasUnits, kMaxCanvasUnits,
               fallback.position.x);
        number(field + ".position.y", v.position.y, -kMaxCanvasUnits, kMaxCanvasUnits,
               fallback.position.y);
    }
    std::vector<std::string> notes;

  private:
    // The stream's default six significant digits can hide a tiny change: an opacity of 1.0000001
    // is noted as "1 -> 1".
    static std::string text(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    void note(const std::string& field, const std::string& from, const std::string& to) {
        notes.push_back(field + " " + from + " -> " + to);
    }
};

}  // namespace

// The second record goes unused because the three numbers are integers, which can always be
// clamped; the parameter keeps the signature shared with the other overloads.
std::vector<std::string> clampToLimits(settings& value, const settings&) {
    Clamper c;
    c.number("quality", value.quality, 0, kMaxQuality);
    // The lower bound is 1, as step 0 would ask for 0 frames per second.
    c.number("fps", value.fps, 1, kMaxFpsStep);
    c.number("volume", value.volume, 0, kMaxVolume);
    return c.notes;
}

std::vector<std::string> clampToLimits(controls& value, const controls& fallback) {
    Clamper c;
    c.number("sensitivity", value.sensitivity, 0, kMaxSensitivity, fallback.sensitivity);
    struct Opacity {
        const char* name;
        float controls::*field;
    };
    // A control needs a row here and one in placements below; without them its opacity, size and
    // position go unchecked.
    static constexpr Opacity opacities[] = {
        {"jstickT", &controls::jstickT}, {"jumpT", &controls::jumpT},
        {"crouchT", &controls::crouchT}, {"shootT", &controls::shootT},
        {"shoot2T", &controls::shoot2T}, {"aimT", &controls::aimT},
        {"changeT", &controls::changeT}, {"reloadT", &controls::reloadT},
        {"actionT", &controls::actionT}, {"runT", &controls::runT},
        {"meleeT", &controls::meleeT},
    };
    for (const Opacity& o : opacities) c.number(o.name, value.*o.field, 0, 1, fallback.*o.field);
    struct Placement {
        const char* name;
        UI controls::*field;
    };
    static constexpr Placement placements[] = {
        {"jstick", &controls::jstick}, {"jump", &controls::jump},     {"crouch", &controls::crouch},
        {"shoot", &controls::shoot},   {"shoot2", &controls::shoot2}, {"aim", &controls::aim},
        {"change", &controls::change}, {"reload", &controls::reload}, {"action", &controls::action},
        {"run", &controls::run},       {"melee", &controls::melee},
    };
    for (const Placement& p : placements) c.ui(p.name, value.*p.field, fallback.*p.field);
    return c.notes;
}

std::vector<std::string> clampToLimits(controlsExtra& value, const controlsExtra& fallback) {
    Clamper c;
    c.number("gyroAim", value.gyroAim, static_cast<int>(GyroAim::off),
             static_cast<int>(GyroAim::always));
    c.number("gyroSensitivity", value.gyroSensitivity, 0, kMaxGyroSensitivity,
             fallback.gyroSensitivity);
    return c.notes;
}

}  // namespace ob::game
