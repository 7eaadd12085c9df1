/*
 * Turns raw key, pad, touch and script input into state that game code can query for the current
 * frame. Buttons of every source share one record of held, down and up, where the last two are
 * edges that last until the next beginFrame. Virtual axes and buttons are read back by name as
 * set, while device input goes through the bindings, which map keys and pad controls to logical
 * names. Within a frame the order is beginFrame, then the setters and pointer calls, then
 * updateLogicalButtons, then the queries; a beginFrame after the setters would wipe their edges.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ob {
namespace {

// A trigger pulled this far (0..1) holds its button.
constexpr float kTriggerHeldAt = 0.5f;

template <class Map>
const typename Map::mapped_type* lookup(const Map& m, std::string_view name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

// Records an edge only when the held state changes, so key repeat gives no second press. Edges add
// up until beginFrame: a press and release within one frame leave down and up both true with held
// false.
void Input::setButton(Button& b, bool held) {
    if (held && !b.held) b.down = true;
    if (!held && b.held) b.up = true;
    b.held = held;
}

void Input::beginFrame() {
    for (auto* m : {&virtualButtons_, &keys_, &pad_, &deviceButtonOverride_, &logical_})
        for (auto& [name, b] : *m) b.down = b.up = false;
    // Ended touches were visible for one frame; moved ones settle to stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended; });
    // A touch that began last frame also becomes stationary here, so began is seen for one frame
    // only. The delta restarts at zero because pointerMove adds to it.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.deltaPosition = Vec2{0};
    }
    events_.clear();
}

namespace {
// An axis reads from -1 to 1; a non-finite value (a broken driver, a bad script)
// reads as 0, never as NaN that would spread into positions for good.
float axisValue(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

// ---- virtual layer ----------------------------------------------------------------

void Input::setVirtualAxis(std::string_view name, float value) {
    virtualAxes_[std::string(name)] = axisValue(value);
}

float Input::virtualAxis(std::string_view name) const {
    const float* v = lookup(virtualAxes_, name);
    return v ? *v : 0.0f;
}

void Input::setVirtualButton(std::string_view name, bool held) {
    setButton(virtualButtons_[std::string(name)], held);
}

bool Input::virtualButton(std::string_view name) const {
    const Button* b = lookup(virtualButtons_, name);
    return b && b->held;
}

bool Input::virtualButtonDown(std::string_view name) const {
    const Button* b = lookup(virtualButtons_, name);
    return b && b->down;
}

bool Input::virtualButtonUp(std::string_view name) const {
    const Button* b = lookup(virtualButtons_, name);
    return b && b->up;
}

// ---- device input --------------------------------------------------------------

void Input::setBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    // Logical states belong to the old names. Until updateLogicalButtons fills the map again,
    // button works from the live device state and the edge queries return false.
    logical_.clear();
}

void Input::setKey(std::string_view keyName, bool held) {
    setButton(keys_[std::string(keyName)], held);
}

bool Input::key(std::string_view keyName) const {
    const Button* b = lookup(keys_, keyName);
    return b && b->held;
}

void Input::setPadButton(std::string_view padName, bool held) {
    setButton(pad_[std::string(padName)], held);
    // Only a press claims the gamepad; a release says nothing about what the player uses now.
    if (held) gamepadInUse_ = true;
}

void Input::setPadAxis(std::string_view padName, float value) {
    float v = axisValue(value);
    padAxes_[std::string(padName)] = v;
    // Tests the cleaned value, so a non-finite reading, stored as 0, does not count as use of the
    // pad.
    if (v != 0) gamepadInUse_ = true;
}

void Input::setGyro(Vec3 radiansPerSecond) {
    // A non-finite reading (a broken sensor) reads as still.
    bool finite = std::isfinite(radiansPerSecond.x) && std::isfinite(radiansPerSecond.y) &&
                  std::isfinite(radiansPerSecond.z);
    gyro_ = finite ? radiansPerSecond : Vec3{0};
}

void Input::setDeviceAxis(std::string_view name, float value) {
    deviceAxisOverride_[std::string(name)] = axisValue(value);
}

void Input::setDeviceButton(std::string_view name, bool held) {
    setButton(deviceButtonOverride_[std::string(name)], held);
}

float Input::axis(std::string_view name) const {
    // A zero override does not block the device: it falls through to the bindings, so a script
    // lets go of an axis by setting it to 0.
    if (const float* v = lookup(deviceAxisOverride_, name); v && *v != 0) return *v;
    for (const AxisBinding& a : bindings_.axes) {
        if (name != a.name) continue;
        float value = 0;
        for (const std::string& k : a.negativeKeys)
            if (key(k)) value -= 1;
        for (const std::string& k : a.positiveKeys)
            if (key(k)) value += 1;
        // The pad wins only when pushed further than the keys' sum. Opposite keys give -1 + 1 = 0,
        // so a stick at 0.3 is used; one positive key gives 1, and a stick at -0.8 is ignored. Two
        // positive keys sum to 2, hence the clamp below.
        if (const float* pad = lookup(padAxes_, a.padAxis); pad && std::abs(*pad) > std::abs(value))
            value = *pad;
        return std::clamp(value, -1.0f, 1.0f);
    }
    return 0;
}

// Works out the held state from the sources as they are now: a held override first, then the keys,
// pad button and trigger of the first binding with this name. A released override does not hide a
// held key.
bool Input::logicalHeld(std::string_view name) const {
    if (const Button* b = lookup(deviceButtonOverride_, name); b && b->held) return true;
    for (const ButtonBinding& entry : bindings_.buttons) {
        if (name != entry.name) continue;
        for (const std::string& k : entry.keys)
            if (key(k)) return true;
        const Button* pad = lookup(pad_, entry.padButton);
        if (pad && pad->held) return true;
        // The triggers arrive as axes (0 released, 1 fully pulled), not as buttons.
        const float* pull = lookup(padAxes_, entry.padButton);
        return pull && *pull >= kTriggerHeldAt;
    }
    return false;
}

// Edges come from comparing the held state at two successive calls, so call it once a frame after
// device input has been set. A name found in both loops is harmless: the second setButton sees the
// same held value and adds no edge.
void Input::updateLogicalButtons() {
    for (const ButtonBinding& entry : bindings_.buttons)
        setButton(logical_[entry.name], logicalHeld(entry.name));
    // Scripts may drive names beyond the bindings; they get edges too.
    for (auto& [name, b] : deviceButtonOverride_) setButton(logical_[name], logicalHeld(name));
}

bool Input::button(std::string_view name) const {
    const Button* b = lookup(logical_, name);
    return b ? b->held : logicalHeld(name);
}

bool Input::edge(const std::map<std::string, Button, std::less<>>& m, std::string_view name,
                 bool wantDown) const {
    const Button* b = lookup(m, name);
    return b && (wantDown ? b->down : b->up);
}

bool Input::buttonDown(std::string_view name) const {
    return edge(logical_, name, true);
}
bool Input::buttonUp(std::string_view name) const {
    return edge(logical_, name, false);
}

// ---- pointers ------------------------------------------------------------------

void Input::pointerDown(int id, Vec2 position) {
    // A second down for an id whose up never came replaces the old touch, which keeps one touch
    // per id.
    std::erase_if(touches_, [id](const Touch& t) { return t.fingerId == id; });
    touches_.push_back({id, position, Vec2{0}, TouchPhase::began});
    events_.push_back({PointerEvent::Type::down, id, position, Vec2{0}});
    gamepadInUse_ = false;  // a finger on the screen: the player is back on touch
    // Id -1 is the mouse. A press by any pointer moves mouse_, but later moves and releases change
    // it only for -1.
    if (id == -1) mouseHeld_ = true;
    mouse_ = position;
}

void Input::pointerMove(int id, Vec2 position) {
    for (Touch& t : touches_) {
        if (t.fingerId != id) continue;
        Vec2 delta = position - t.position;
        // Moves add up over the frame while each event keeps its own step: from x 10 to 14 to 20
        // gives events of 4 and 6 and a touch delta of 10.
        t.deltaPosition += delta;
        t.position = position;
        // A touch that moves in its first frame stays began, otherwise code polling the phase
        // would miss the press.
        if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
        events_.push_back({PointerEvent::Type::move, id, position, delta});
    }
    if (id == -1) mouse_ = position;
}

void Input::pointerUp(int id, Vec2 position) {
    for (Touch& t : touches_) {
        if (t.fingerId != id) continue;
        t.deltaPosition += position - t.position;
        t.position = position;
        // The touch stays in the list as ended so that queries can see it this frame; the next
        // beginFrame removes it.
        t.phase = TouchPhase::ended;
        events_.push_back({PointerEvent::Type::up, id, position, Vec2{0}});
    }
    if (id == -1) {
        mouseHeld_ = false;
        mouse_ = position;
    }
}

}  // namespace ob
