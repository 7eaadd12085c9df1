#pragma once
// The control layout's settings beyond the saved `controls` record, kept under a
// key of their own ("controlsextra") so that record's form never changes and a
// layout saved before they existed loads as it was: snapping while dragging in
// the editor, the left-handed mirror and gyro aim.
#include <string_view>

#include "platform/save/Schema.h"

namespace ob::game {

enum class GyroAim { off = 0, whileAiming = 1, always = 2 };

struct controlsExtra {
    static constexpr std::string_view xmlName = "controlsextra";

    bool snapToGrid = false;  // the editor's drags land on a grid
    // The layout is mirrored: every control counts its position from the other
    // bottom corner, the floating stick takes the right half and the look area the left.
    bool leftHanded = false;
    int gyroAim = static_cast<int>(GyroAim::off);  // a GyroAim
    float gyroSensitivity = 1;                     // degrees of view per degree the phone turns

    GyroAim gyro() const { return static_cast<GyroAim>(gyroAim); }

    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        field("snapToGrid", s.snapToGrid);
        field("leftHanded", s.leftHanded);
        field("gyroAim", s.gyroAim);
        field("gyroSensitivity", s.gyroSensitivity);
    }
    bool operator==(const controlsExtra&) const = default;
};

}  // namespace ob::game
