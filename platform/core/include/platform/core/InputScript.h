#pragma once
// Scripted input for headless runs and scenario tests (--input FILE).
//
// One event per line; blank lines and lines starting with '#' are ignored:
//   at <when> touch down|move|up <id> <x> <y>   a finger, in window pixels, origin bottom left
//   at <when> axis <name> <value>               a virtual axis (as on-screen sticks set it)
//   at <when> button <name> down|up             a virtual button
//   at <when> device axis <name> <value>        a device axis by its bound name
//   at <when> device button <name> down|up      a device button by its bound name
//   at <when> key <name> down|up                a keyboard key by SDL name ("space")
//   at <when> pad axis <name> <value>           a gamepad axis by SDL name ("rightx")
//   at <when> pad button <name> down|up         a gamepad button by SDL name ("a")
//   at <when> gyro <x> <y> <z>                  the gyroscope's rate, radians per second
//                                               (Input::gyro's axes), held until the next
//                                               gyro line
// <when> is a frame number ("120") or seconds of real time ("2.5s"). Names with
// spaces are written with underscores ("left_shift").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace ob {

class InputScript {
  public:
    struct Event {
        enum class Kind {
            touchDown,
            touchMove,
            touchUp,
            axis,
            button,
            deviceAxis,
            deviceButton,
            key,
            padAxis,
            padButton,
            gyro
        };
        bool atSeconds = false;
        double when = 0;  // frame number or seconds
        Kind kind = Kind::key;
        std::string name;
        int id = 0;
        Vec2 position{0};
        Vec3 rate{0};  // gyro, radians per second
        float value = 0;
        bool down = false;
    };

    // Parses a script. On a bad line returns nothing and sets `error` to
    // "line N: reason".
    static std::optional<InputScript> parse(std::string_view text, std::string& error);

    // Applies every event due by this frame (1-based frame count) and real time.
    void apply(Input& input, std::uint64_t frame, double realSeconds);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

  private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace ob
