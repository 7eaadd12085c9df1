#include "game/records/Defaults.h"

namespace ob::game {

GundataList defaultWeaponList() {
    GundataList list;
    for (std::string_view name : shopGunNames) {
        Gundata g;
        g.gunname = std::string(name);
        list.push_back(g);
    }
    return list;
}

settings defaultSettings() {
    settings s;
    s.quality = 2;  // of 0 to 3
    s.fps = 2;      // 60 frames a second
    s.volume = 10;
    s.notch = 0;  // FXAA on
    s.bgm = 0;    // music on
    s.sound = 0;  // sound on
    s.vibration = true;
    s.cinematicColors = true;
    return s;
}

controls defaultControls() {
    controls c;
    // A drag turns 0.2 degrees per canvas unit times the gun's 10 times this: at 0.25
    // a tenth of the screen's height turns about 54 degrees, a held gamepad stick
    // 150 degrees a second. At 1 a small flick spun the view round.
    c.sensitivity = 0.25f;
    c.shoot2enable = true;
    c.dynamicjstick = false;
    for (const DefaultControlPlace& row : kDefaultControlPlaces) {
        c.*row.place = row.at;
        c.*row.opacity = row.alpha;
    }
    return c;
}

}  // namespace ob::game
