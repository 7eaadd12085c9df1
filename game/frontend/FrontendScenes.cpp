#include "game/frontend/FrontendScenes.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/content/SoundBank.h"
#include "game/frontend/BGMPlayer.h"
#include "game/frontend/LevelController.h"
#include "game/frontend/MenuBackdrop.h"
#include "game/frontend/MenuSprites.h"
#include "game/frontend/MenuWidgets.h"
#include "game/frontend/SceneLook.h"
#include "game/frontend/SceneSwitch.h"
#include "game/frontend/ScreenFade.h"
#include "game/frontend/SettingsScreenBuilder.h"
#include "game/frontend/debugger.h"
#include "game/frontend/intro.h"
#include "game/frontend/loadingsvene.h"
#include "game/frontend/mainmenu.h"
#include "game/frontend/testing.h"
#include "game/records/SaveKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace ob::game {
namespace {

using widgets::button;

const Vec2 kBottomLeft{0, 0};
const Vec2 kLeft{0, 0.5f};
const Vec2 kTopLeft{0, 1};
const Vec2 kTopRight{1, 1};
const Vec2 kBottomRight{1, 0};

GameObject& createCamera(Scene& scene, Vec3 position, Vec3 euler, Vec4 background) {
    GameObject& cam = scene.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(position);
    cam.transform().setEulerAngles(euler);
    cam.addComponent<Camera>().backgroundColor = background;
    return cam;
}

// Every front-end scene brings its own look, so the menu's fog does not follow the
// player into the loading screen.
void sceneLook(Scene& scene, Vec3 ambient) {
    scene.create("SceneLook").addComponent<SceneLook>().ambient = ambient;
}

// While the panel is open, a gamepad moves through it only, not the menu behind it.
void keepNavigationInside(GameObject& modal) {
    if (auto* ui = modal.scene().engine().system<ui::UiSystem>()) ui->pushModal(modal);
}

// Every scene holds a music player; only the first one created lives on.
void addMusicPlayer(Scene& scene) {
    GameObject& player = scene.create("BGMPlayer");
    player.addComponent<AudioSource>();
    GameObject& jingles = scene.create("Jingles", &player);
    jingles.addComponent<AudioSource>();
    player.addComponent<BGMPlayer>();
}

}  // namespace

void registerFrontendScenes(Engine& engine) {
    engine.registerScene(kBootScene, "Boot", buildBootScene);
    engine.registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
    engine.registerScene(kLoadingScene, "Loading", buildLoadingScene);
    engine.registerScene(kDeveloperScene, "Developer", buildDeveloperScene);
}

// ---- boot: one warm bulb in the dark, then the shot ------------------------------------

namespace {

// Rough brick courses behind the bulb: they catch its light in warm facets and
// fall back into the dark when it goes out. Only the part in view is built, and
// the faces sit just behind x = 125, where the shots land.
void brickWall(Scene& scene) {
    const MeshData brick = mesh::box({0.1f, 0.095f, 0.23f}, {0.2f, 0.1f, 0.07f, 1}, 0.008f);
    std::vector<mesh::Part> parts;
    int n = 0;
    for (int row = 0; row < 28; ++row) {
        float y = 0.5f + row * 0.1f;
        float shift = row % 2 ? 0.12f : 0;
        for (float z = -1.8f + shift; z < 1.8f; z += 0.24f, ++n) {
            float shade = 0.7f + 0.4f * static_cast<float>((n * 37) % 11) / 10;
            Mat4 at = glm::translate(Mat4{1}, Vec3{125.06f, y, z});
            parts.push_back({&brick, at, Vec4{shade, shade * 0.95f, shade * 0.9f, 1}});
        }
    }
    GameObject& wall = scene.create("Wall");
    wall.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "brick wall")));
}

}  // namespace

void buildBootScene(Scene& scene) {
    sceneLook(scene, Vec3{0.015f, 0.015f, 0.02f});
    // The camera looks along +X at the back wall (x = 125), where touch shots land.
    createCamera(scene, {123.7f, 1.6f, 0}, {0, 90, 0}, {0.01f, 0.01f, 0.012f, 1});

    // The bulb hangs on its cord in the top of the view.
    GameObject& cord = scene.create("Cord");
    cord.transform().setPosition({124.7f, 2.9f, 0});
    cord.addComponent<MeshRenderer>(
        mesh::share(mesh::cylinder(0.008f, 1.6f, {0.05f, 0.05f, 0.05f, 1}, 6)));
    GameObject& bulb = scene.create("Bulb");
    bulb.transform().setPosition({124.7f, 2.05f, 0});
    auto glow = std::make_shared<Material>("BulbGlow", Vec4{1, 0.85f, 0.6f, 1});
    bulb.addComponent<MeshRenderer>(mesh::share(mesh::sphere(0.07f, Vec4{1}, 12, 8)), glow);

    GameObject& light = scene.create("TitleLight");
    light.transform().setPosition({124.5f, 1.95f, 0});
    Light& warm = light.addComponent<Light>();
    warm.type = Light::Type::point;
    warm.color = {1, 0.75f, 0.45f};
    warm.intensity = 2;
    warm.range = 2.2f;  // a small pool of light: the corners of the view stay dark

    brickWall(scene);

    // A template object: every touch shot is a copy of it.
    GameObject& impact =
        scene.engine().makeTemplateObject(scene, "BulletImpact", [](GameObject& hole) {
            hole.transform().setEulerAngles({0, 0, 90});  // the disc faces the camera
            hole.addComponent<MeshRenderer>(
                mesh::share(mesh::cylinder(0.05f, 0.02f, {0.05f, 0.04f, 0.04f, 1})));
        });
    impact.transform().setPosition({125, 1.7f, 0});
    impact.setActive(false);

    GameObject& shotSound = scene.create("Gunshot");
    AudioSource& bang = shotSound.addComponent<AudioSource>(SoundBank::shared().get("shot_pistol"));
    bang.setPlayOnAwake(true);
    shotSound.setActive(false);

    // The whole screen is the touch area.
    GameObject& canvas = ui::createCanvas(scene, "TouchCanvas").gameObject();
    ui::RectTransform& area = ui::createStretched(canvas, "TouchArea");
    ui::Image& touch = area.gameObject().addComponent<ui::Image>();
    touch.color = Vec4{0, 0, 0, 0};
    AudioSource& hum =
        area.gameObject().addComponent<AudioSource>(SoundBank::shared().get("hum_loop"));
    hum.setLoop(true);
    intro& boot = area.gameObject().addComponent<intro>();
    boot.main = &light;
    boot.oth = &bulb;
    boot.bullet = &impact;
    boot.bulletsound = &shotSound;

    addMusicPlayer(scene);
}

// ---- main menu: cold blue night behind the panels ---------------------------------------

namespace {

struct MissionEntry {
    const char* label;
    const char* briefing;
};

constexpr std::array<MissionEntry, 7> kStoryEntries{{
    {"Training", "Learn to move, aim, shoot and reload before the real thing."},
    {"Night City", "Hold the streets through five waves of the dead on a stormy night."},
    {"Forest", "Survive five minutes in the forest until the helicopter can land."},
    {"Car Chase", "Man the turret while the car races to the safe zone."},
    {"Helicopter", "Clear the rooftops and get to the extraction point."},
    {"Crab Monster", "Bring down the armoured giant in the industrial hall."},
    {"Coming Soon", "More missions are on the way."},
}};

// Survival runs the night city, the forest and the car chase (entries 1 to 3).
constexpr std::array<const char*, 4> kSurvivalTitles{"", "Endless Night", "Forest Siege",
                                                     "Road Crowd"};
constexpr std::array<const char*, 3> kSurvivalBriefings{
    "Waves without end. How long can you hold the city?",
    "The forest never stops sending them. Stay alive.",
    "A crowd that never thins blocks the road. Keep shooting."};

// Mission select layout, panel units (centre origin): the mode tabs
// and the entry list on the left, the briefing and the buttons on the right.
constexpr Vec2 kSelectPanel{1400, 1000};  // fits a 4:3 screen's 1440 units
constexpr float kListX = -440;
constexpr float kFirstEntryY = 290;
constexpr float kEntryStep = 106;  // seven entries end well above the panel's foot
constexpr Vec2 kEntrySize{480, 92};
constexpr Vec2 kTabSize{235, 100};
constexpr float kTabsY = 420;
constexpr float kDetailX = 265;
constexpr float kDetailWidth = 790;
const Vec4 kEntryBody{0.04f, 0.06f, 0.12f, 1};

void modeTabs(GameObject& root, LevelController& select) {
    const char* modes[] = {"Story", "Survival"};
    for (int m = 0; m < 2; ++m) {
        Vec2 pos{kListX - kTabSize.x / 2 - 5 + m * (kTabSize.x + 10), kTabsY};
        ui::Image& light = widgets::decoration(root, std::string("ModeLight") + modes[m], pos,
                                               kTabSize + Vec2{12}, Vec4{1, 1, 1, m == 0 ? 1 : 0});
        select.modebg.push_back(&light);
        ui::Button& tab = button(
            root, std::string("Mode") + modes[m], modes[m], pos,
            [s = Ref<LevelController>(select), m] {
                if (s) s->Selectmode(m);
            },
            ui::kCentre, kTabSize);
        if (auto* face = tab.gameObject().getComponent<ui::Image>())
            face->color = widgets::kOpaquePanel;
        ui::Image& marker = widgets::decoration(root, std::string("ModeMarker") + modes[m],
                                                pos + Vec2{0, -kTabSize.y / 2 - 10},
                                                {kTabSize.x - 30, 8}, ui::theme::kAccent);
        marker.gameObject().setActive(m == 0);
        select.modselimg.push_back(&marker.gameObject());
    }
}

void missionEntry(GameObject& root, LevelController& select, int i) {
    Vec2 pos{kListX, kFirstEntryY - i * kEntryStep};
    ui::Image& light =
        widgets::decoration(root, "EntryLight" + std::to_string(i), pos, kEntrySize + Vec2{14},
                            ui::theme::kAccent * Vec4{1, 1, 1, 0});
    if (i == 0) light.setAlpha(1);
    select.lvlbg.push_back(&light);

    ui::Image& body =
        ui::createImage(root, "Entry" + std::to_string(i), pos, kEntrySize, kEntryBody);
    body.borderWidth = ui::theme::kBorderWidth;
    body.borderColor = ui::theme::kBorder;
    select.msbg.push_back(&body);
    ui::Button& entry = body.gameObject().addComponent<ui::Button>();
    widgets::addClick(entry, [s = Ref<LevelController>(select), i] {
        if (s) s->SelectLvl(i);
    });
    ui::Text& label = ui::createText(body.gameObject(), "Label", kStoryEntries[i].label, {0, 0},
                                     kEntrySize - Vec2{40, 0}, 42);
    label.bold = true;
    select.mtxts.push_back(&label);
    ui::Image& lock = widgets::picture(body.gameObject(), "Lock", sprites::padlock(), {24, 0},
                                       {60, 60}, {0, 0.5f});
    lock.gameObject().setActive(false);
    select.lockimgs.push_back(&lock.gameObject());

    ui::Image& marker =
        widgets::decoration(root, "EntryMarker" + std::to_string(i),
                            pos + Vec2{kEntrySize.x / 2 + 24, 0}, {12, 80}, ui::theme::kAccent);
    marker.gameObject().setActive(i == 0);
    select.storyselimg.push_back(&marker.gameObject());
}

void buildMissionSelect(GameObject& canvas, mainmenu& menu) {
    GameObject& modal = widgets::modalBackdrop(canvas, "MissionSelect").gameObject();
    GameObject& root = widgets::opaquePanel(modal, "Panel", {0, 0}, kSelectPanel).gameObject();
    LevelController& select = root.addComponent<LevelController>();

    for (const MissionEntry& e : kStoryEntries) select.storydesc.push_back(e.briefing);
    for (const char* t : kSurvivalTitles) select.lvlname.push_back(t);
    for (const char* b : kSurvivalBriefings) select.survivaldesc.push_back(b);

    modeTabs(root, select);
    for (int i = 0; i < static_cast<int>(kStoryEntries.size()); ++i) missionEntry(root, select, i);

    // The briefing side, divided from the list by a thin rule.
    widgets::decoration(root, "Divider", {-165, -20}, {2, 880}, ui::theme::kBorder);
    ui::Text& name = ui::createText(root, "Title", "Mission Briefing", {kDetailX, 400},
                                    {kDetailWidth, 100}, 64, ui::TextAnchor::middleLeft);
    name.bold = true;
    select.nametxt = &name;
    widgets::decoration(root, "TitleRule", {kDetailX - kDetailWidth / 2 + 220, 340}, {440, 6},
                        ui::theme::kAccent);
    select.dectxt = &ui::createText(root, "Briefing", kStoryEntries[0].briefing, {kDetailX, 90},
                                    {kDetailWidth, 460}, 44, ui::TextAnchor::upperLeft);
    Ref<mainmenu> m = &menu;
    // A mission that is not in this build keeps the player on the panel, told why
    // in place of the briefing (and one log line).
    ui::Button& go = button(
        root, "Continue", "Continue", {470, -400},
        [m, briefing = Ref<ui::Text>(select.dectxt)] {
            if (!m) return;
            Engine& engine = m->engine();
            if (sceneAvailable(engine, engine.prefs().getInt(keys::curlvl), "LevelController"))
                m->loadscene(kLoadingScene);
            else if (briefing)
                briefing->text = std::string(kMissionNotAvailable);
        },
        ui::kCentre, {380, 130});
    widgets::markPrimary(go);
    select.contbtn = &go.gameObject();
    button(root, "Back", "Back", {80, -400},
           [r = Ref<GameObject>(&modal)] {
               if (r) r->setActive(false);
           },
           ui::kCentre, {320, 130});
    keepNavigationInside(modal);
    modal.setActive(false);
    menu.levelsDetail = &modal;
}

void buildDifficultyChooser(GameObject& canvas, mainmenu& menu) {
    GameObject& modal = widgets::modalBackdrop(canvas, "DifficultyChooser").gameObject();
    GameObject& panel = widgets::opaquePanel(modal, "Panel", {0, 0}, {1300, 620}).gameObject();
    ui::Text& title =
        ui::createText(panel, "Title", "Choose Difficulty", {0, 190}, {1100, 110}, 72);
    title.bold = true;
    widgets::decoration(panel, "TitleRule", {0, 120}, {420, 6}, ui::theme::kAccent);
    Ref<mainmenu> m = &menu;
    const char* names[] = {"Easy", "Medium", "Hard"};
    for (int d = 0; d < 3; ++d)
        button(panel, names[d], names[d], {-410 + d * 410.0f, -70},
               [m, d] {
                   if (m) m->diff(d);
               },
               ui::kCentre, {370, 150});
    keepNavigationInside(modal);
    modal.setActive(false);
    menu.difchoose = &modal;
}

// The game's name in heavy letters with a blood-dark drop shadow and an amber rule.
void titleTreatment(GameObject& canvas) {
    const Vec2 at{110, -150};  // under the currency bar, which a 4:3 screen brings close
    const Vec2 size{1100, 190};
    ui::Text& shadow = ui::createText(canvas, "TitleShadow", "OUTBREAK", at + Vec2{8, -8}, size,
                                      170, ui::TextAnchor::middleLeft, kTopLeft);
    shadow.bold = true;
    shadow.color = {0.35f, 0.02f, 0.02f, 0.9f};
    ui::Text& title = ui::createText(canvas, "Title", "OUTBREAK", at, size, 170,
                                     ui::TextAnchor::middleLeft, kTopLeft);
    title.bold = true;
    widgets::decoration(canvas, "TitleRule", at + Vec2{6, -200}, {560, 10}, ui::theme::kAccent,
                        kTopLeft);
}

}  // namespace

void buildMainMenuScene(Scene& scene) {
    GameObject& camera = createCamera(scene, {0.4f, 1.7f, -4}, {-6, 0, 0}, {0.02f, 0.04f, 0.1f, 1});
    MenuBackdrop::build(scene, camera);

    GameObject& menuObject = scene.create("MainMenu");
    mainmenu& menu = menuObject.addComponent<mainmenu>();
    menu.bgm = SoundBank::shared().get("music_menu");
    menu.anm = ScreenFade::build(scene).fade;

    ui::Canvas& canvasComponent = ui::createCanvas(scene, "MenuCanvas");
    canvasComponent.navigable = true;  // a gamepad or the arrow keys move through the menus
    GameObject& canvas = canvasComponent.gameObject();
    titleTreatment(canvas);

    menu.gold = &widgets::currencyCounter(canvas, "Gold", sprites::coin(), {-370, -50}, kTopRight);
    menu.diamond =
        &widgets::currencyCounter(canvas, "Diamonds", sprites::gem(), {-50, -50}, kTopRight);

    // The menu's buttons stand down the left, clear of the street's vanishing point.
    // The shop's button shows once the shop is in the build: no button leads nowhere.
    Ref<mainmenu> m = &menu;
    struct MenuButton {
        const char* label;
        std::function<void()> press;
    };
    std::vector<MenuButton> buttons{{"Missions", [m] {
                                         if (m) m->missions();
                                     }}};
    if (scene.engine().hasScene(kShopScene))
        buttons.push_back({"Shop", [m] {
                               if (!m) return;
                               m->diamondShop(0);
                               m->loadscene(kShopScene);
                           }});
    GameObject& settingsPanel = widgets::modalBackdrop(canvas, "SettingsPanel").gameObject();
    buildSettingsScreen(settingsPanel, SettingsVariant::full, false, menu.anm);
    settingsPanel.setActive(false);
    buttons.push_back({"Settings", [panel = Ref<GameObject>(&settingsPanel)] {
                           if (panel) panel->setActive(true);
                       }});
    buttons.push_back({"Quit", [m] {
                           if (m) m->exitGame();
                       }});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ui::Button& b = button(canvas, buttons[i].label, buttons[i].label,
                               {120, -20 - 140.0f * static_cast<float>(i)},
                               std::move(buttons[i].press), kLeft, {480, 130});
        if (i == 0) widgets::markPrimary(b);
    }
    ui::bringToFront(settingsPanel);  // over the buttons it hides

    buildMissionSelect(canvas, menu);
    buildDifficultyChooser(canvas, menu);
    addMusicPlayer(scene);
}

// ---- loading: tips over cross-fading pictures ------------------------------------------

void buildLoadingScene(Scene& scene) {
    sceneLook(scene, Vec3{0.25f, 0.27f, 0.32f});
    createCamera(scene, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    ui::Canvas& canvasComponent = ui::createCanvas(scene, "LoadingCanvas");
    GameObject& canvas = canvasComponent.gameObject();
    GameObject& controller = scene.create("Loading");
    loadingsvene& loading = controller.addComponent<loadingsvene>();
    ScreenFade::build(scene);

    // The pictures start clear; the controller fades them in and out.
    for (int i = 0; i < sprites::kLoadingPictures; ++i) {
        ui::RectTransform& rect = ui::createStretched(canvas, "Picture" + std::to_string(i));
        ui::Image& picture = rect.gameObject().addComponent<ui::Image>();
        picture.sprite.image = sprites::loadingPicture(i);
        picture.color = Vec4{1, 1, 1, 0};
        picture.raycastTarget = false;
        loading.imgs.push_back(&picture);
    }
    loading.hints = {
        "Headshots pay double and count toward diamonds.",
        "Reload behind cover: zombies do not wait.",
        "Drink machines sell speed, health and ammunition for gold.",
        "Fit a foregrip in the shop to tame recoil.",
    };
    // A dark band under the tip and the bar keeps them readable over any picture;
    // band, tip and bar span the screen's width, whatever its shape.
    ui::Image& band = widgets::decoration(canvas, "Band", {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
    widgets::spanAcrossBottom(*band.rectTransform(), 0, 0, 0, 430);
    ui::Image& panel = widgets::opaquePanel(canvas, "TipPanel", {0, 0}, {0, 0});
    widgets::spanAcrossBottom(*panel.rectTransform(), 80, 440, 170, 180);
    ui::Text& tipLabel = ui::createText(panel.gameObject(), "TipLabel", "TIP", {36, 0}, {120, 80},
                                        40, ui::TextAnchor::middleLeft, kLeft);
    tipLabel.bold = true;
    tipLabel.color = ui::theme::kAccent;
    ui::Text& tip = ui::createText(panel.gameObject(), "Tip", "", {0, 0}, {0, 0}, 42,
                                   ui::TextAnchor::middleLeft);
    tip.rectTransform()->stretchToParent();
    tip.rectTransform()->setOffsetMin({170, 10});
    tip.rectTransform()->setOffsetMax({-30, -10});
    loading.hinttext = &tip;
    ui::Button& nextTip = button(canvas, "NextTip", "Next Tip", {-80, 170},
                                 [l = Ref<loadingsvene>(loading)] {
                                     if (l) l->ChangeHint();
                                 },
                                 kBottomRight, {320, 180});
    widgets::setLabelSize(nextTip, 44);
    ui::Text& status = ui::createText(canvas, "Status", "Loading", {80, 96}, {600, 56}, 36,
                                      ui::TextAnchor::middleLeft, kBottomLeft);
    status.bold = true;
    ui::Slider& bar = ui::createSlider(canvas, "Progress", {0, 0}, {0, 0}, 0, 1, 0);
    widgets::spanAcrossBottom(*bar.gameObject().getComponent<ui::RectTransform>(), 80, 80, 20, 40);
    bar.interactable = false;
    loading.slid = &bar;
}

// ---- developer: the advertising test screen and the rendering test panel ---------------

namespace {

// The two panels stand at the screen's sides, so the rendering tests' trees and
// ground stay in view between them.
constexpr Vec2 kDevPanel{600, 1020};

ui::Text& panelHeading(GameObject& panel, std::string text) {
    ui::Text& heading = ui::createText(panel, "Heading", std::move(text), {0, 455}, {560, 70}, 44);
    heading.bold = true;
    heading.color = ui::theme::kAccent;
    return heading;
}

}  // namespace

void buildDeveloperScene(Scene& scene) {
    sceneLook(scene, Vec3{0.3f, 0.32f, 0.36f});
    createCamera(scene, {0, 1.7f, -8}, {0, 0, 0}, {0.35f, 0.45f, 0.6f, 1});
    GameObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>();

    GameObject& effects = scene.create("PostProcess");
    PostProcessVolume& volume = effects.addComponent<PostProcessVolume>();

    GameObject& trees = scene.create("Trees");
    for (int i = 0; i < 5; ++i) {
        GameObject& tree = scene.create("Tree" + std::to_string(i), &trees);
        tree.transform().setPosition({-6 + i * 3.0f, 1.5f, 6});
        tree.addComponent<MeshRenderer>(mesh::share(mesh::cone(1, 3, {0.15f, 0.35f, 0.15f, 1})));
    }
    GameObject& ground = scene.create("Terrain");
    ground.addComponent<MeshRenderer>(mesh::share(mesh::plane({40, 40}, {0.3f, 0.25f, 0.2f, 1})));
    GameObject& grass = scene.create("Grass");
    grass.addComponent<MeshRenderer>(
        mesh::share(mesh::box({30, 0.2f, 30}, {0.25f, 0.45f, 0.2f, 1})));

    ui::Canvas& canvasComponent = ui::createCanvas(scene, "DeveloperCanvas");
    GameObject& canvas = canvasComponent.gameObject();

    // Advertising test screen, left.
    ui::Image& adPanel = ui::createPanel(canvas, "AdTests", {30, -30}, kDevPanel, kTopLeft);
    GameObject& ads = adPanel.gameObject();
    panelHeading(ads, "Advertising");
    testing& adTests = ads.addComponent<testing>();
    adTests.debug =
        &ui::createText(ads, "Debug", "", {0, 270}, {550, 300}, 28, ui::TextAnchor::upperLeft);
    adTests.rewardgave = &ui::createText(ads, "Reward", "", {0, 80}, {550, 60}, 34);
    Ref<testing> t = &adTests;
    const char* networks[] = {"Marlin", "Tarpon"};
    const Vec2 adButton{270, 120};
    for (int n = 0; n < 2; ++n) {
        bool first = n == 0;
        float x = -142 + n * 284.0f;
        auto adTest = [&](std::string kind, float y, std::function<void()> fn) {
            ui::Button& b = button(ads, kind + networks[n], std::string(networks[n]) + " " + kind,
                                   {x, y}, std::move(fn), ui::kCentre, adButton);
            widgets::setLabelSize(b, 32);
        };
        adTest("Inter", -20, [t, first] {
            if (t) t->loadadinst(first);
        });
        adTest("Reward", -150, [t, first] {
            if (t) t->loadreward(first);
        });
        adTest("Banner", -280, [t, first] {
            if (t) t->loadbanner(first);
        });
    }

    // Rendering test panel, right.
    ui::Image& renderPanel =
        ui::createPanel(canvas, "RenderTests", {-30, -30}, kDevPanel, kTopRight);
    GameObject& panel = renderPanel.gameObject();
    panelHeading(panel, "Rendering");
    debugger& render = panel.addComponent<debugger>();
    render.Volume = &volume;
    render.trees = &trees;
    render.terrain = &ground;
    render.grasses = &grass;
    render.blom = &ui::createText(panel, "BloomState", "True", {170, 360}, {220, 80}, 38);
    render.rr = &ui::createText(panel, "RenderScale", "1", {170, 248}, {220, 80}, 38);
    render.blom->color = render.rr->color = ui::theme::kAccent;
    Ref<debugger> d = &render;
    struct Entry {
        const char* label;
        void (debugger::*fn)();
    };
    const Entry entries[] = {
        {"Bloom", &debugger::bloom},      {"Render Scale", &debugger::renderres},
        {"Effects", &debugger::allother}, {"Shadows", &debugger::depthopqaue},
        {"Trees", &debugger::tree},       {"Terrain", &debugger::terr},
        {"Grass", &debugger::gras},       {"Batching", &debugger::srpbatcher}};
    for (int i = 0; i < 8; ++i) {
        ui::Button& b = button(panel, entries[i].label, entries[i].label, {-120, 360 - i * 112.0f},
                               [d, fn = entries[i].fn] {
                                   if (d) ((*d).*fn)();
                               },
                               ui::kCentre, {320, 100});
        widgets::setLabelSize(b, 38);
    }
}

}  // namespace ob::game
