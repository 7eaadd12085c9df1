#pragma once
// Size and anchored position of one on-screen control, in the controls canvas's
// units (stored inline in `controls`).
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/save/Schema.h"

namespace ob::game {

struct UI {
    static constexpr std::string_view xmlName = "UI";
    glm::vec2 size{0, 0};      // width, height
    glm::vec2 position{0, 0};  // anchored position

    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        field("size", s.size);
        field("position", s.position);
    }
    bool operator==(const UI&) const = default;
};

}  // namespace ob::game
