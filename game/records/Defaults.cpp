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
    c.jstickT = 0.6f;
    c.jumpT = c.crouchT = c.shootT = c.shoot2T = c.aimT = c.changeT = c.reloadT = c.actionT =
        c.runT = c.meleeT = 0.7f;
    c.shoot2enable = true;
    c.dynamicjstick = false;
    // Left stick low left; fire cluster low right; utility buttons above it.
    // Positions are anchored positions (pixels from each control's own anchor corner).
    c.jstick = {{320, 320}, {260, 260}};
    c.shoot = {{200, 200}, {-220, 260}};
    c.shoot2 = {{150, 150}, {260, 620}};
    c.aim = {{140, 140}, {-420, 200}};
    c.jump = {{130, 130}, {-190, 470}};
    c.crouch = {{120, 120}, {-380, 400}};
    c.reload = {{110, 110}, {-560, 150}};
    c.change = {{120, 120}, {-130, 650}};
    c.action = {{150, 150}, {-520, 560}};
    c.run = {{120, 120}, {520, 240}};
    c.melee = {{110, 110}, {-330, 610}};
    return c;
}

}  // namespace ob::game
