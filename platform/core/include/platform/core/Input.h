#pragma once
// The input the game reads: the virtual layer set by on-screen controls, device
// input by name, touches and the mouse.
//
// Screen positions are window pixels with the origin at the bottom left, +Y up.
// The mouse acts as one finger with id -1 (left button).
//
// Device axes and buttons are read by logical name through the bindings the game
// sets (see InputBindings.h); scripts may force any name.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/InputBindings.h"
#include "platform/core/Math.h"

namespace ob {

enum class TouchPhase { began, moved, stationary, ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::began;
};

// A pointer as the UI kit routes it.
struct PointerEvent {
    enum class Type { down, move, up };
    Type type = Type::down;
    int pointerId = 0;
    Vec2 position{0};
    Vec2 delta{0};
};

class Input {
  public:
    // ---- frame bookkeeping (called by the engine / backends) ----
    // Clears this-frame edges and turns last frame's ended touches away.
    void beginFrame();

    // ---- virtual layer: on-screen controls write, the game reads ----
    void setVirtualAxis(std::string_view name, float value);
    float virtualAxis(std::string_view name) const;
    void setVirtualButton(std::string_view name, bool held);
    bool virtualButton(std::string_view name) const;
    bool virtualButtonDown(std::string_view name) const;
    bool virtualButtonUp(std::string_view name) const;

    // ---- device input by logical name ----
    // Replaces the table; names it no longer holds read released at once.
    void setBindings(InputBindings bindings);
    const InputBindings& bindings() const { return bindings_; }
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

    // Raw device state (the window backend and input scripts feed these).
    void setKey(std::string_view keyName, bool held);
    bool key(std::string_view keyName) const;
    void setPadButton(std::string_view padName, bool held);
    void setPadAxis(std::string_view padName, float value);
    // The gamepad counts as in use from a pressed pad button or a stick or
    // trigger off rest until the next finger or mouse press.
    bool gamepadInUse() const { return gamepadInUse_; }

    // Angular rate of the device's gyroscope (a phone's own, or a gamepad's),
    // radians per second about the screen's axes held in landscape: x across the
    // screen (positive tips the top edge toward the player), y up the screen
    // (positive turns left, seen from above), z out of the screen. Zero without one.
    void setGyro(Vec3 radiansPerSecond);
    Vec3 gyro() const { return gyro_; }

    // Logical overrides from scripts: force a named device axis / button.
    void setDeviceAxis(std::string_view name, float value);
    void setDeviceButton(std::string_view name, bool held);

    // ---- pointers ----
    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    const std::vector<Touch>& touches() const { return touches_; }
    // The frame's pointer events, in arrival order (the UI kit dispatches them).
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    Vec2 mousePosition() const { return mouse_; }
    void setMousePosition(Vec2 p) { mouse_ = p; }
    bool mouseHeld() const { return mouseHeld_; }

  private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static void setButton(Button& b, bool held);
    bool logicalHeld(std::string_view name) const;
    bool edge(const std::map<std::string, Button, std::less<>>& m, std::string_view name,
              bool wantDown) const;

    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, Button, std::less<>> virtualButtons_;
    std::map<std::string, Button, std::less<>> keys_;
    std::map<std::string, Button, std::less<>> pad_;
    std::map<std::string, float, std::less<>> padAxes_;
    std::map<std::string, float, std::less<>> deviceAxisOverride_;
    std::map<std::string, Button, std::less<>> deviceButtonOverride_;
    std::map<std::string, Button, std::less<>> logical_;  // derived each frame for edges
    InputBindings bindings_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> events_;
    Vec2 mouse_{0};
    bool mouseHeld_ = false;
    bool gamepadInUse_ = false;
    Vec3 gyro_{0};

    friend class Engine;
    void updateLogicalButtons();
};

}  // namespace ob
