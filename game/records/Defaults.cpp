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
    c.sensitivity = 1;
    c.shoot2enable = true;
    c.dynamicjstick = false;
    for (const DefaultControlPlace& row : kDefaultControlPlaces) {
        c.*row.place = row.at;
        c.*row.opacity = row.alpha;
    }
    return c;
}

}  // namespace ob::game
