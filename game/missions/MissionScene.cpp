/*
 * Builds the parts a mission needs around its player, as free functions that keep no state of
 * their own. The HUD found by findMissionHud is what addGameOverScreen needs to reach the summary
 * canvas, and the volume from playerPostVolume is what addDialogueMessage blurs. Lookups go by
 * object name, so renaming an object in a template breaks the link; most such gaps are logged or
 * skipped and the mission goes on without that part.
 */
#include "game/missions/MissionScene.h"

#include <string>
#include <vector>

#include "game/content/SoundBank.h"
#include "game/frontend/BGMPlayer.h"
#include "game/frontend/blurCam.h"
#include "game/frontend/ingameStartUp.h"
#include "game/missions/BareHandsMelee.h"
#include "game/missions/Message.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

// Looks through root objects only, so a nested canvas of that name is not found. With duplicate
// names the first one in the scene's order is returned.
GameObject* findRootObject(Scene& scene, std::string_view name) {
    for (GameObject* o : scene.rootObjects())
        if (o->name() == name) return o;
    return nullptr;
}

// A missing canvas and a canvas without the component end the same way, with one warning and null,
// so callers have to test the result.
bl_HudDamageManager* findMissionHud(Scene& scene, std::string_view tag) {
    GameObject* canvas = findRootObject(scene, "HUD Canvas");
    auto* hud = canvas ? canvas->getComponent<bl_HudDamageManager>() : nullptr;
    if (!hud) log::warning(tag, "Missing HUD.");
    return hud;
}

void armMissionPlayer(GameObject& player, std::string_view tag) {
    player.addComponent<BareHandsMelee>();
    std::vector<std::string> arsenal = arsenalGunList();
    // front() is read only after the empty test. Its template stands for the whole arsenal: when
    // the first gun has none, no gun is handed out.
    if (arsenal.empty() || !player.scene().engine().hasTemplate(arsenal.front())) {
        log::info(tag, "No gun templates in this build: bare hands only.");
        return;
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
    // A button missing from the summary is skipped and the others are still wired. Earlier click
    // handlers are cleared first, or one click would run them as well as the blurCam action.
    for (const auto& b : buttons) {
        GameObject* o = summary->findChild(b.path);
        auto* button = o ? o->getComponent<ui::Button>() : nullptr;
        if (!button) continue;
        button->onClick.clear();
        button->onClick.add([s = Ref<blurCam>(screen), action = b.action] {
            // The Ref is tested first, so a click does nothing once the screen is gone.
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

void addMissionMusicPlayer(Scene& scene) {
    GameObject& player = scene.create("BGMPlayer");
    player.addComponent<AudioSource>();
    scene.create("Jingles", &player).addComponent<AudioSource>();
    player.addComponent<BGMPlayer>();
}

PostProcessVolume* playerPostVolume(GameObject& player) {
    GameObject* post = player.findChild("Post Processing");
    return post ? post->getComponent<PostProcessVolume>() : nullptr;
}

GameObject& addDialogueMessage(Scene& scene, PostProcessVolume* volume, std::string_view speaker,
                               std::string_view line, int sortOrder) {
    ui::Canvas& canvas = ui::createCanvas(scene, "Message Canvas", sortOrder);
    canvas.navigable = true;  // the game is paused: Submit may confirm it
    GameObject& root = canvas.gameObject();
    root.addComponent<AudioSource>();
    auto& message = root.addComponent<Message>();
    message.vol = volume;
    message.Dialogue = {{std::string(line), SoundBank::shared().get("message_voice")}};

    ui::Image& panel = ui::createPanel(root, "Dialogue Panel", {0, -40}, {1300, 520});
    GameObject& p = panel.gameObject();
    ui::Text& who = ui::createText(p, "Speaker", std::string(speaker), {0, 205}, {1200, 60}, 36,
                                   ui::TextAnchor::middleLeft);
    who.bold = true;
    who.color = ui::theme::kAccent;
    // The widget starts empty because the line is handed over through Dialogue, and the message
    // types it in here.
    message.text =
        &ui::createText(p, "Line", "", {0, 30}, {1200, 270}, 38, ui::TextAnchor::upperLeft);
    ui::Button& ok = ui::createButton(p, "OK Button", "OK", {200, -180}, {300, 130});
    ok.onClick.add([&message] { message.ok(); });
    ui::Button& replay = ui::createButton(p, "Replay Button", "Replay", {-200, -180}, {300, 130});
    replay.onClick.add([&message] { message.replay(); });
    root.setActive(false);
    return root;
}

// Only the sign of the dot product matters. With the player at the origin facing (0, 0, 1), the
// point (3, 0, -4) is 5 away and gives -4 / 5 = -0.8, so it is behind. A point exactly to the side
// gives 0 and is not.
bool isBehindPlayer(const GameObject* player, Vec3 point) {
    if (!player) return true;
    const Transform& t = player->transform();
    Vec3 toPoint = point - t.position();
    float length = glm::length(toPoint);
    // At zero distance there is no direction to compare, and the division below would be by zero.
    if (length <= 0) return false;
    return glm::dot(t.forward(), toPoint / length) < 0;
}

}  // namespace ob::game
