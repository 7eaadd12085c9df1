/*
 * Assembles the shared parts of a mission scene, from the player and its guns to menus, cover,
 * message and sky. The expected order is registerMissionBaseTemplates, then spawnMissionPlayer,
 * then equipMissionPlayer, because each step uses what the one before it made. The MissionPlayer
 * pair of player and HUD carries the result between the last two. Menus find their partners by
 * object name or component, so the summary screen has to be built before the settings page that
 * hooks into it. The cover, message, template placement and sky light can be added independently.
 */
#include "game/missions/base/MissionScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/content/SoundBank.h"
#include "game/missions/base/BareHandsMelee.h"
#include "game/missions/base/Message.h"
#include "game/missions/base/StartCoverCard.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/player/CanvasOrder.h"
#include "game/player/PlayerTemplates.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/MissionTitles.h"
#include "game/records/SaveKeys.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/MenuSprites.h"
#include "game/stage/MenuWidgets.h"
#include "game/stage/SceneLook.h"
#include "game/stage/ScreenFade.h"
#include "game/stage/SettingsScreenBuilder.h"
#include "game/stage/blurCam.h"
#include "game/stage/controlsSet.h"
#include "game/stage/ingameStartUp.h"
#include "game/stage/settingMenu.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

// Nested objects are not searched, and among root objects with the same name the first one wins.
GameObject* findRootObject(Scene& scene, std::string_view name) {
    for (GameObject* o : scene.rootObjects())
        if (o->name() == name) return o;
    return nullptr;
}

// Has to run after the player is instantiated, since the HUD canvas comes into the scene with it.
// Null is a normal result that callers test for.
bl_HudDamageManager* findMissionHud(Scene& scene, std::string_view tag) {
    GameObject* canvas = findRootObject(scene, "HUD Canvas");
    auto* hud = canvas ? canvas->getComponent<bl_HudDamageManager>() : nullptr;
    if (!hud) log::warning(tag, "Missing HUD.");
    return hud;
}

void armMissionPlayer(GameObject& player, std::string_view tag, std::string_view firstGun) {
    player.addComponent<BareHandsMelee>();
    std::vector<std::string> arsenal = arsenalGunList();
    // Tested before any reordering, so it is the arsenal's own first gun, not firstGun, whose
    // template decides whether guns are handed out. The empty test has to come first because
    // front() needs an element.
    if (arsenal.empty() || !player.scene().engine().hasTemplate(arsenal.front())) {
        log::info(tag, "No gun templates in this build: bare hands only.");
        return;
    }
    if (!firstGun.empty()) {
        // Matches the end of the name, so firstGun may be given without the leading part of the
        // arsenal's entry. The first match is taken.
        auto first = std::find_if(arsenal.begin(), arsenal.end(), [firstGun](const std::string& g) {
            return g.ends_with(firstGun);
        });
        // Rotating keeps every gun and the cyclic order: with A, B, C, D and C wanted first, the
        // list becomes C, D, A, B. An unknown gun only logs a warning and leaves the list as it
        // was.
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
    // Each button gets exactly one handler: the ones it came with are cleared, then the blurCam
    // method from the table is added. A path that leads to no button is passed over.
    for (const auto& b : buttons) {
        GameObject* o = summary->findChild(b.path);
        auto* button = o ? o->getComponent<ui::Button>() : nullptr;
        if (!button) continue;
        button->onClick.clear();
        button->onClick.add([s = Ref<blurCam>(screen), action = b.action] {
            // The action is a member pointer, so it needs a live screen; the Ref is tested before
            // the call.
            if (s) (s.get()->*action)();
        });
    }
}

namespace {

constexpr float kModalPanelAlpha = 1;   // opaque: not a hint of the controls under it
constexpr Vec2 kPauseButton{120, 120};  // canvas units: a thumb-sized target
constexpr Vec2 kPauseAt{-390, -75};     // from the top right, left of the gold counter
constexpr Vec4 kPauseDim{0, 0, 0, 0.35f};

// The toggle sits on the controls canvas and not on the button, and the caller gets it back to
// link it to the settings screen. It holds the page to open and the icon. The icon is 0.6 of the
// button, 72 by 72 units inside 120 by 120.
controlsSet* addPauseButton(GameObject& controls, GameObject& pauseScreen) {
    ui::Image& face = ui::createPanel(controls, "Pause", kPauseAt, kPauseButton, {1, 1});
    ui::Image& glyph = widgets::picture(face.gameObject(), "Icon", sprites::pauseBars(), {0, 0},
                                        kPauseButton * 0.6f);
    auto& toggle = controls.addComponent<controlsSet>();
    toggle.menu = &pauseScreen;
    toggle.pauseIcon = &glyph;
    widgets::addClick(face.gameObject().addComponent<ui::Button>(), [t = Ref<controlsSet>(toggle)] {
        if (t) t->pause();
    });
    return &toggle;
}

}  // namespace

// Builds the settings page on its own canvas, then ties it to two others: the controls canvas,
// which gets the pause button, and the game-over screen, which gets a way to open or close its
// settings through setmenu. Call it after addGameOverScreen, because the blurCam it looks for is
// added there; before that, the hook would be left out without a warning.
void addMissionSettings(Scene& scene, bl_HudDamageManager* hud) {
    ui::Canvas& canvas = ui::createCanvas(scene, "Settings Canvas", canvas_order::kPause);
    canvas.navigable = true;  // the game is paused: a gamepad moves through the page
    GameObject& root = canvas.gameObject();
    // A light dim: the blurred mission stays visible around the page.
    ui::Image& dim = ui::createStretched(root, "Dim").gameObject().addComponent<ui::Image>();
    dim.color = kPauseDim;
    SettingsScreen& screen =
        buildSettingsScreen(root, SettingsVariant::full, true, ScreenFade::build(scene).fade);
    if (GameObject* controls = findRootObject(scene, "Controls Canvas")) {
        screen.gamepad = controls->getComponent<ui::Canvas>();
        screen.ct = addPauseButton(*controls, root);
    } else {
        log::warning("MissionScene", "Missing controls canvas: no pause button.");
    }
    // The builder returns the base type, and destad is called on settingMenu. If the cast gives
    // null, the game-over hook is not set.
    auto* full = dynamic_cast<settingMenu*>(&screen);
    GameObject* summary = hud ? hud->gameOverScreen.get() : nullptr;
    if (auto* gameOver = summary ? summary->getComponent<blurCam>() : nullptr; gameOver && full)
        gameOver->setmenu = [m = Ref<settingMenu>(full)] {
            // The hook is stored in another object, so it keeps a Ref and tests it in case the
            // settings page has gone first.
            if (m) m->destad();
        };
}

void placeTemplates(Scene& scene, std::span<const Placement> placements, std::string_view tag) {
    Engine& engine = scene.engine();
    for (const Placement& p : placements) {
        // Checked for each placement, so one unknown template costs only its own object and the
        // rest of the list is still placed.
        if (!engine.hasTemplate(p.templateName)) {
            log::warning(tag, "No template \"" + std::string(p.templateName) + "\": not placed.");
            continue;
        }
        engine.instantiate(p.templateName, p.at, angleAxis(p.yaw, axis::up));
    }
}

// One template stands for each group: if it is already known, the whole group is taken as
// registered. This lets several missions call the function on the same engine without registering
// the groups again.
void registerMissionBaseTemplates(Engine& engine) {
    if (!engine.hasTemplate(kPlayerTemplate)) registerPlayerTemplates(engine);
    if (!engine.hasTemplate(kSpeedDrinkTemplate)) registerInteractableTemplates(engine);
}

MissionPlayer spawnMissionPlayer(Scene& scene, Vec3 start, std::string_view tag, float yaw) {
    MissionPlayer mission;
    // Facing at creation: the look takes its starting yaw from it.
    mission.player = scene.engine().instantiate(kPlayerTemplate, start, angleAxis(yaw, axis::up));
    // The lookup is skipped when no player was created, so a failed spawn does not also log a
    // missing HUD.
    if (mission.player) mission.hud = findMissionHud(scene, tag);
    return mission;
}

void equipMissionPlayer(const MissionPlayer& mission, std::string_view tag,
                        std::string_view firstGun) {
    if (!mission.player) return;
    // Guns and the game-over screen depend on the HUD being found, while the settings page is
    // added with or without it. The order matters: addMissionSettings looks for the screen that
    // addGameOverScreen attaches.
    if (mission.hud) {
        armMissionPlayer(*mission.player, tag, firstGun);
        addGameOverScreen(*mission.player, *mission.hud, tag);
    }
    addMissionSettings(mission.player->scene(), mission.hud);
}

namespace {

// The mission's name over its briefing in the middle of the cover, with a short
// accent rule between; it fades with the cover.
void addTitleCard(ui::Image& cover, const MissionTitle& title) {
    GameObject& card =
        ui::createRect(cover.gameObject(), "Title Card", {0, 0}, {1600, 400}).gameObject();
    ui::Text& name = ui::createText(card, "Mission Name", title.name, {0, 60}, {1600, 140}, 96);
    name.bold = true;
    name.raycastTarget = false;
    ui::Image& rule = ui::createImage(card, "Rule", {0, -30}, {360, 8}, ui::theme::kAccent);
    rule.raycastTarget = false;
    ui::Text& briefing =
        ui::createText(card, "Briefing", title.briefing, {0, -100}, {1500, 90}, 42);
    briefing.color = Vec4{0.85f, 0.85f, 0.85f, 1};
    briefing.raycastTarget = false;
    // One group over the name, rule and briefing lets StartCoverCard handle them together instead
    // of one by one. Like the raycastTarget flags above, blocksRaycasts keeps the card from
    // catching touches meant for the controls beneath.
    auto& group = card.addComponent<ui::CanvasGroup>();
    group.blocksRaycasts = false;
    cover.gameObject().addComponent<StartCoverCard>().card = &group;
}

}  // namespace

void addStartCover(Scene& scene, Vec4 colour, int sortOrder) {
    ui::Canvas& canvas = ui::createCanvas(scene, "Start Cover", sortOrder);
    ui::Image& cover = ui::createImage(canvas.gameObject(), "Cover", {0, 0}, {0, 0}, colour);
    cover.rectTransform()->stretchToParent();
    cover.raycastTarget = false;
    cover.gameObject().addComponent<ingameStartUp>();
    // A flag that was never saved counts as false, so the title is looked up as for a non-survival
    // mission.
    const bool survival = save::store().tryLoad<bool>(keys::survival).value_or(false);
    // Titles are counted from the first mission scene: that scene gives 0 and the next build index
    // gives 1. A scene without a title keeps the plain cover.
    if (const MissionTitle* title = missionTitle(scene.buildIndex() - kFirstMissionScene, survival))
        addTitleCard(cover, *title);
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
    // There is a single line, so the message can be shown once: OK moves curdg from 0 to 1, which
    // equals the list's size, and activating the object again makes Message close itself with a
    // warning.
    message.Dialogue = {{std::string(line), SoundBank::shared().get("message_voice")}};

    ui::Image& panel = ui::createPanel(root, "Dialogue Panel", {0, -40}, {1300, 520});
    panel.color.a = kModalPanelAlpha;
    GameObject& p = panel.gameObject();
    ui::Text& who = ui::createText(p, "Speaker", std::string(speaker), {0, 205}, {1200, 60}, 36,
                                   ui::TextAnchor::middleLeft);
    who.bold = true;
    who.color = ui::theme::kAccent;
    message.text =
        &ui::createText(p, "Line", "", {0, 30}, {1200, 270}, 38, ui::TextAnchor::upperLeft);
    ui::Button& ok = ui::createButton(p, "OK Button", "OK", {200, -180}, {300, 130});
    // Capturing by reference relies on message being a component of the root that the button hangs
    // under, so the two belong to the same object tree.
    ok.onClick.add([&message] { message.ok(); });
    ui::Button& replay = ui::createButton(p, "Replay Button", "Replay", {-200, -180}, {300, 130});
    replay.onClick.add([&message] { message.replay(); });
    // Message does its work in onEnable, so activating the returned root is all a controller has
    // to do to pause the game and start the typing.
    root.setActive(false);
    return root;
}

// Puts the directional settings and the scene's atmosphere on one object: its rotation aims the
// light, while SceneLook carries ambient, fog and exposure. The returned object lets the caller
// add to it or change it.
GameObject& addSkyLight(Scene& scene, const SkyLight& sky) {
    GameObject& object = scene.create(std::string(sky.name));
    object.transform().setEulerAngles(sky.euler);
    auto& light = object.addComponent<Light>();
    light.color = sky.color;
    light.intensity = sky.intensity;
    light.shadows = true;
    auto& look = object.addComponent<SceneLook>();
    look.ambient = sky.ambient;
    look.fog.enabled = true;
    // The squared form leaves near objects clearer and closes in faster with distance than plain
    // exponential fog, so fogDensity values are not interchangeable between the two modes.
    look.fog.mode = Fog::Mode::exponentialSquared;
    look.fog.color = sky.fogColor;
    look.fog.density = sky.fogDensity;
    look.exposure = sky.exposure;
    return object;
}

}  // namespace ob::game
