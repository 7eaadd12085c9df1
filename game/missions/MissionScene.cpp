#include "game/missions/MissionScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/frontend/blurCam.h"
#include "game/frontend/ingameStartUp.h"
#include "game/missions/BareHandsMelee.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

GameObject* findRootObject(Scene& scene, std::string_view name) {
    for (GameObject* o : scene.rootObjects())
        if (o->name() == name) return o;
    return nullptr;
}

bl_HudDamageManager* findMissionHud(Scene& scene, std::string_view tag) {
    GameObject* canvas = findRootObject(scene, "HUD Canvas");
    auto* hud = canvas ? canvas->getComponent<bl_HudDamageManager>() : nullptr;
    if (!hud) log::warning(tag, "Missing HUD.");
    return hud;
}

void armMissionPlayer(GameObject& player, std::string_view tag, std::string_view firstGun) {
    player.addComponent<BareHandsMelee>();
    std::vector<std::string> arsenal = arsenalGunList();
    if (arsenal.empty() || !player.scene().engine().hasTemplate(arsenal.front())) {
        log::info(tag, "No gun templates in this build: bare hands only.");
        return;
    }
    if (!firstGun.empty()) {
        auto first = std::find_if(arsenal.begin(), arsenal.end(), [firstGun](const std::string& g) {
            return g.ends_with(firstGun);
        });
        if (first != arsenal.end())
            std::rotate(arsenal.begin(), first, arsenal.end());
        else
            log::warning(tag, "No gun " + std::string(firstGun) + " in the arsenal.");
    }
    equipPlayer(player, std::move(arsenal));
}

void addGameOverScreen(GameObject& player, bl_HudDamageManager& hud, std::string_view tag) {
    GameObject* summary = hud.gameOverScreen.get();
    if (!summary) {
        log::warning(tag, "Missing mission summary.");
        return;
    }
    summary->setActive(true);  // the screen's start hides it again
    auto& screen = summary->addComponent<blurCam>();
    if (GameObject* post = player.findChild("Post Processing"))
        screen.vol = post->getComponent<PostProcessVolume>();
    const struct {
        const char* path;
        void (blurCam::*action)();
    } buttons[] = {{"Summary Panel/Buttons/Menu Button", &blurCam::menu},
                   {"Summary Panel/Buttons/Restart Button", &blurCam::restart},
                   {"Summary Panel/Buttons/Continue Button", &blurCam::cont}};
    for (const auto& b : buttons) {
        GameObject* o = summary->findChild(b.path);
        auto* button = o ? o->getComponent<ui::Button>() : nullptr;
        if (!button) continue;
        button->onClick.clear();
        button->onClick.add([s = Ref<blurCam>(screen), action = b.action] {
            if (s) (s.get()->*action)();
        });
    }
}

void addStartCover(Scene& scene, Vec4 colour, int sortOrder) {
    ui::Canvas& canvas = ui::createCanvas(scene, "Start Cover", sortOrder);
    ui::Image& cover = ui::createImage(canvas.gameObject(), "Cover", {0, 0}, {0, 0}, colour);
    cover.rectTransform()->stretchToParent();
    cover.raycastTarget = false;
    cover.gameObject().addComponent<ingameStartUp>();
}

}  // namespace ob::game
