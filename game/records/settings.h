#pragma once
// The saved settings ("setting", and the first-run copy "defsetting").
#include <string_view>

#include "platform/save/Schema.h"

namespace ob::game {

struct settings {
    static constexpr std::string_view xmlName = "settings";

    int quality = 0;  // engine quality level, 0 to 3
    int fps = 1;      // target frame rate is 30 * fps
    int volume = 10;  // 0 to 10; listener volume is volume / 10
    int notch = 0;    // 0: FXAA on the main camera; other: anti-aliasing off
    int bgm = 0;      // 0: music on; other: off
    int sound = 0;    // 0: sound on; other: everything muted
    bool vibration = false;
    bool cinematicColors = false;

    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        field("quality", s.quality);
        field("fps", s.fps);
        field("volume", s.volume);
        field("notch", s.notch);
        field("bgm", s.bgm);
        field("sound", s.sound);
        field("vibration", s.vibration);
        field("cinematicColors", s.cinematicColors);
    }
    bool operator==(const settings&) const = default;
};

}  // namespace ob::game
