// The weapon inventory and crosshair added to the player, and the registration
// of every weapon template.
#include "game/content/SoundBank.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/PlayerTemplates.h"
#include "game/weapons/CrosshairSpread.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponAnimators.h"
#include "game/weapons/WeaponBuilders.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

// Searches root objects only and does not stop at a match, so the last one of that name wins. Null
// when there is none.
GameObject* rootNamed(Scene& scene, std::string_view name) {
    GameObject* found = nullptr;
    for (GameObject* o : scene.rootObjects())
        if (o->name() == name) found = o;  // the newest: the player just built
    return found;
}

// A missing root, path or component gives null, so callers can pass an absent canvas straight in.
template <class T>
T* childComponent(GameObject* root, std::string_view path) {
    Transform* t = root ? root->transform().find(path) : nullptr;
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

// Four short ticks around the screen centre.
GameObject& buildCrosshair(GameObject& canvas) {
    ui::RectTransform& rect = ui::createRect(canvas, "Crosshair", {0, 0}, {80, 80});
    GameObject& crosshair = rect.gameObject();
    const Vec4 white{1, 1, 1, 0.85f};
    // The order up, down, left, right must match kDirections in CrosshairSpread.cpp, because ticks
    // are paired with directions by index.
    struct Tick {
        const char* name;
        Vec2 size;
    } ticks[] = {{"Tick Up", {4, 18}},
                 {"Tick Down", {4, 18}},
                 {"Tick Left", {18, 4}},
                 {"Tick Right", {18, 4}}};
    // Added before CrosshairSpread, whose awake looks for an Animator on this same object.
    crosshair.addComponent<Animator>(makeCrosshairController());
    auto& spread = crosshair.addComponent<CrosshairSpread>();
    for (int i = 0; i < 4; ++i) {
        ui::Image& tick = ui::createImage(crosshair, ticks[i].name, {0, 0}, ticks[i].size, white);
        // Keeps the ticks from catching touches meant for the controls.
        tick.raycastTarget = false;
        spread.ticks[i] = tick.gameObject().getComponent<ui::RectTransform>();
    }
    return crosshair;
}

}  // namespace

// Without a PlayerMovementScript it logs a warning and leaves the player unchanged. Without a "HUD
// Canvas" the player still gets the inventory, but no crosshair, and the three ammo texts stay
// null.
void equipPlayer(GameObject& player, std::vector<std::string> gunsIHave) {
    Scene& scene = player.scene();
    auto* move = player.getComponent<PlayerMovementScript>();
    if (!move) {
        log::warning("GunInventory", "Missing player movement on " + player.name() + ".");
        return;
    }
    GameObject* hud = rootNamed(scene, "HUD Canvas");
    if (hud) move->crosshair = &buildCrosshair(*hud);
    auto& inventory = player.addComponent<GunInventory>();
    inventory.gunsIHave = std::move(gunsIHave);
    inventory.bulletgun = childComponent<ui::Text>(hud, "Ammo Panel/Bullets In Gun");
    inventory.bulletbag = childComponent<ui::Text>(hud, "Ammo Panel/Bullets In Bag");
    inventory.curgname = childComponent<ui::Text>(hud, "Ammo Panel/Gun Name");
    inventory.uiall = rootNamed(scene, "Controls Canvas");
    inventory.gamovrui = rootNamed(scene, "Mission Summary Canvas");
    auto& change = scene.create("Weapon Changing Sound", &player)
                       .addComponent<AudioSource>(SoundBank::shared().get("weapon_change"));
    // Blend 0 makes this a flat sound, equally loud wherever the listener is.
    change.setSpatialBlend(0);
    inventory.weaponChanging = &change;
}

// The player template's function runs when the template is built. There equipPlayer comes second,
// since it needs PlayerMovementScript on the root already and finds the canvases by name.
void registerWeaponTemplates(Engine& engine) {
    registerWeaponEffects(engine);
    registerGunTemplates(engine);
    engine.addTemplate(std::string(weapon_templates::armedPlayer), [](GameObject& root) {
        buildPlayerObject(root);
        equipPlayer(root, arsenalGunList());
    });
}

}  // namespace ob::game
