#include "game/frontend/FrontendScenes.h"

#include <array>
#include <string>

#include "game/frontend/BGMPlayer.h"
#include "game/frontend/LevelController.h"
#include "game/frontend/SceneSwitch.h"
#include "game/records/SaveKeys.h"
#include "game/frontend/debugger.h"
#include "game/frontend/intro.h"
#include "game/frontend/loadingsvene.h"
#include "game/frontend/mainmenu.h"
#include "game/frontend/testing.h"
#include "game/content/SoundBank.h"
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
#include "platform/ui/Widgets.h"

namespace ob::game {
namespace {

const Vec2 kBottomLeft{0, 0};
const Vec2 kTopLeft{0, 1};
const Vec2 kTopRight{1, 1};
const Vec2 kBottomRight{1, 0};
const Vec2 kButton{360, 120};  // canvas units: a generous touch target

GameObject& createCamera(Scene& scene, Vec3 position, Vec3 euler, Vec4 background) {
    GameObject& cam = scene.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(position);
    cam.transform().setEulerAngles(euler);
    cam.addComponent<Camera>().backgroundColor = background;
    return cam;
}

// Every scene holds a music player; only the first one created lives on.
void addMusicPlayer(Scene& scene) {
    GameObject& player = scene.create("BGMPlayer");
    player.addComponent<AudioSource>();
    GameObject& jingles = scene.create("Jingles", &player);
    jingles.addComponent<AudioSource>();
    player.addComponent<BGMPlayer>();
}

template <class Fn>
ui::Button& button(GameObject& parent, std::string name, std::string label, Vec2 pos, Fn&& fn,
                   Vec2 anchor = ui::kCentre, Vec2 size = kButton) {
    ui::Button& b = ui::createButton(parent, std::move(name), std::move(label), pos, size, anchor);
    b.onClick.add(std::forward<Fn>(fn));
    return b;
}

}  // namespace

void registerFrontendScenes(Engine& engine) {
    engine.registerScene(kBootScene, "Boot", buildBootScene);
    engine.registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
    engine.registerScene(kLoadingScene, "Loading", buildLoadingScene);
    engine.registerScene(kDeveloperScene, "Developer", buildDeveloperScene);
}

// ---- boot: one warm bulb in the dark, then the shot ------------------------------------

void buildBootScene(Scene& scene) {
    // The camera looks along +X at the back wall (x = 125), where touch shots land.
    createCamera(scene, {123.7f, 1.6f, 0}, {0, 90, 0}, {0.01f, 0.01f, 0.012f, 1});

    GameObject& bulb = scene.create("Bulb");
    bulb.transform().setPosition({125, 2.4f, 0});
    auto glow = std::make_shared<Material>("BulbGlow", Vec4{1, 0.85f, 0.6f, 1});
    bulb.addComponent<MeshRenderer>(mesh::share(mesh::sphere(0.12f)), glow);

    GameObject& light = scene.create("TitleLight");
    light.transform().setPosition({124.6f, 2.3f, 0});
    Light& warm = light.addComponent<Light>();
    warm.type = Light::Type::point;
    warm.color = {1, 0.75f, 0.45f};
    warm.intensity = 2.5f;
    warm.range = 6;

    GameObject& wall = scene.create("Wall");
    wall.transform().setPosition({125.05f, 1.5f, 0});
    wall.addComponent<MeshRenderer>(mesh::share(mesh::box({0.1f, 4, 8}, {0.3f, 0.28f, 0.26f, 1})));

    // A template object: every touch shot is a copy of it.
    GameObject& impact =
        scene.engine().makeTemplateObject(scene, "BulletImpact", [](GameObject& hole) {
            hole.transform().setEulerAngles({0, 0, 90});  // the disc faces the camera
            hole.addComponent<MeshRenderer>(
                mesh::share(mesh::cylinder(0.05f, 0.02f, {0.05f, 0.04f, 0.04f, 1})));
        });
    impact.transform().setPosition({125, 2.2f, 0});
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
    AudioSource& hum = area.gameObject().addComponent<AudioSource>(SoundBank::shared().get("hum_loop"));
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

void buildMissionSelect(GameObject& canvas, mainmenu& menu) {
    ui::Image& panel = ui::createPanel(canvas, "MissionSelect", {0, 0}, {1800, 980});
    GameObject& root = panel.gameObject();
    LevelController& select = root.addComponent<LevelController>();

    for (const MissionEntry& e : kStoryEntries) select.storydesc.push_back(e.briefing);
    for (const char* t : kSurvivalTitles) select.lvlname.push_back(t);
    for (const char* b : kSurvivalBriefings) select.survivaldesc.push_back(b);

    const char* modes[] = {"Story", "Survival"};
    for (int m = 0; m < 2; ++m) {
        Vec2 pos{-700 + m * 380.0f, 400};
        ui::Image& light = ui::createImage(root, std::string("ModeLight") + modes[m], pos,
                                           kButton + Vec2{12}, Vec4{1, 1, 1, m == 0 ? 1 : 0});
        select.modebg.push_back(&light);
        button(root, std::string("Mode") + modes[m], modes[m], pos,
               [s = Ref<LevelController>(select), m] {
                   if (s) s->Selectmode(m);
               });
        ui::Image& marker = ui::createImage(root, std::string("ModeMarker") + modes[m],
                                            pos + Vec2{0, -70}, {300, 8}, ui::theme::kAccent);
        marker.gameObject().setActive(m == 0);
        select.modselimg.push_back(&marker.gameObject());
    }

    for (int i = 0; i < static_cast<int>(kStoryEntries.size()); ++i) {
        Vec2 pos{-700, 230 - i * 120.0f};
        ui::Image& light = ui::createImage(root, "EntryLight" + std::to_string(i), pos,
                                           {380, 110}, ui::theme::kAccent * Vec4{1, 1, 1, 0});
        if (i == 0) light.setAlpha(1);
        select.lvlbg.push_back(&light);
        ui::Image& body = ui::createImage(root, "Entry" + std::to_string(i), pos, {360, 96},
                                          Vec4{0.12f, 0.18f, 0.3f, 0.9f});
        select.msbg.push_back(&body);
        ui::Button& entry = body.gameObject().addComponent<ui::Button>();
        entry.onClick.add([s = Ref<LevelController>(select), i] {
            if (s) s->SelectLvl(i);
        });
        ui::Text& label = ui::createText(body.gameObject(), "Label", kStoryEntries[i].label,
                                         {0, 0}, {340, 90}, 40);
        select.mtxts.push_back(&label);
        ui::Image& marker = ui::createImage(root, "EntryMarker" + std::to_string(i),
                                            pos + Vec2{200, 0}, {12, 90}, ui::theme::kAccent);
        marker.gameObject().setActive(i == 0);
        select.storyselimg.push_back(&marker.gameObject());
    }

    ui::Text& name = ui::createText(root, "Title", "Mission Briefing", {250, 300}, {1000, 90},
                                    56);
    name.bold = true;
    select.nametxt = &name;
    select.dectxt = &ui::createText(root, "Briefing", kStoryEntries[0].briefing, {250, 50},
                                    {1000, 380}, 40, ui::TextAnchor::upperLeft);
    Ref<mainmenu> m = &menu;
    // A mission that is not in this build keeps the player on the panel (one log line).
    select.contbtn = &button(root, "Continue", "Continue", {550, -380}, [m] {
                          if (!m) return;
                          Engine& engine = m->engine();
                          if (sceneAvailable(engine, engine.prefs().getInt(keys::curlvl),
                                             "LevelController"))
                              m->loadscene(kLoadingScene);
                      }).gameObject();
    button(root, "Back", "Back", {-50, -380}, [r = Ref<GameObject>(&root)] {
        if (r) r->setActive(false);
    });
    root.setActive(false);
    menu.levelsDetail = &root;
}

void buildDifficultyChooser(GameObject& canvas, mainmenu& menu) {
    ui::Image& panel = ui::createPanel(canvas, "DifficultyChooser", {0, 0}, {1200, 600});
    ui::Text& title = ui::createText(panel.gameObject(), "Title", "Choose Difficulty", {0, 180},
                                     {1000, 100}, 60);
    title.bold = true;
    Ref<mainmenu> m = &menu;
    const char* names[] = {"Easy", "Medium", "Hard"};
    for (int d = 0; d < 3; ++d)
        button(panel.gameObject(), names[d], names[d], {-400 + d * 400.0f, -60}, [m, d] {
            if (m) m->diff(d);
        });
    panel.gameObject().setActive(false);
    menu.difchoose = &panel.gameObject();
}

}  // namespace

void buildMainMenuScene(Scene& scene) {
    createCamera(scene, {0, 1.7f, -6}, {-5, 0, 0}, {0.02f, 0.04f, 0.1f, 1});
    GameObject& moon = scene.create("Moonlight");
    moon.transform().setEulerAngles({35, -30, 0});
    Light& cold = moon.addComponent<Light>();
    cold.color = {0.5f, 0.6f, 1};
    cold.intensity = 0.6f;

    GameObject& menuObject = scene.create("MainMenu");
    mainmenu& menu = menuObject.addComponent<mainmenu>();
    menu.bgm = SoundBank::shared().get("music_menu");

    ui::Canvas& canvasComponent = ui::createCanvas(scene, "MenuCanvas");
    GameObject& canvas = canvasComponent.gameObject();
    ui::Text& title = ui::createText(canvas, "Title", "OUTBREAK", {0, -120}, {1200, 160}, 120,
                                     ui::TextAnchor::middleCenter, {0.5f, 1});
    title.bold = true;

    ui::Text& gold = ui::createText(canvas, "Gold", "0", {-60, -60}, {300, 80}, 48,
                                    ui::TextAnchor::middleRight, kTopRight);
    gold.color = ui::theme::kAccent;
    menu.gold = &gold;
    ui::Text& diamonds = ui::createText(canvas, "Diamonds", "0", {-60, -150}, {300, 80}, 48,
                                        ui::TextAnchor::middleRight, kTopRight);
    diamonds.color = ui::theme::kAccent;
    menu.diamond = &diamonds;

    Ref<mainmenu> m = &menu;
    button(canvas, "Missions", "Missions", {0, 60}, [m] {
        if (m) m->missions();
    });
    button(canvas, "Shop", "Shop", {0, -90}, [m] {
        if (m) {
            m->diamondShop(0);
            m->loadscene(kShopScene);
        }
    });
    button(canvas, "Quit", "Quit", {0, -240}, [m] {
        if (m) m->exitGame();
    });

    buildMissionSelect(canvas, menu);
    buildDifficultyChooser(canvas, menu);
    addMusicPlayer(scene);
}

// ---- loading: tips over cross-fading pictures ------------------------------------------

void buildLoadingScene(Scene& scene) {
    createCamera(scene, {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    ui::Canvas& canvasComponent = ui::createCanvas(scene, "LoadingCanvas");
    GameObject& canvas = canvasComponent.gameObject();
    GameObject& controller = scene.create("Loading");
    loadingsvene& loading = controller.addComponent<loadingsvene>();

    const Vec4 tones[] = {{0.1f, 0.14f, 0.25f, 0}, {0.22f, 0.1f, 0.08f, 0},
                          {0.08f, 0.2f, 0.12f, 0}};
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform& rect = ui::createStretched(canvas, "Picture" + std::to_string(i));
        ui::Image& picture = rect.gameObject().addComponent<ui::Image>();
        picture.color = tones[i];
        picture.raycastTarget = false;
        loading.imgs.push_back(&picture);
    }
    loading.hints = {
        "Headshots pay double and count toward diamonds.",
        "Reload behind cover: zombies do not wait.",
        "Drink machines sell speed, health and ammunition for gold.",
        "Fit a foregrip in the shop to tame recoil.",
    };
    ui::Image& panel = ui::createPanel(canvas, "TipPanel", {0, 140}, {1500, 200}, {0.5f, 0});
    loading.hinttext = &ui::createText(panel.gameObject(), "Tip", "", {0, 0}, {1400, 180}, 40);
    button(canvas, "NextTip", "Next Tip", {-60, 140}, [l = Ref<loadingsvene>(loading)] {
        if (l) l->ChangeHint();
    }, kBottomRight);
    ui::Slider& bar = ui::createSlider(canvas, "Progress", {0, 60}, {1500, 30}, 0, 1, 0,
                                       {0.5f, 0});
    bar.interactable = false;
    loading.slid = &bar;
}

// ---- developer: the advertising test screen and the rendering test panel ---------------

void buildDeveloperScene(Scene& scene) {
    createCamera(scene, {0, 1.7f, -8}, {0, 0, 0}, {0.05f, 0.06f, 0.09f, 1});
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

    // Advertising test screen, left half.
    ui::Image& adPanel = ui::createPanel(canvas, "AdTests", {40, -40}, {880, 1000}, kTopLeft);
    GameObject& ads = adPanel.gameObject();
    testing& adTests = ads.addComponent<testing>();
    adTests.debug = &ui::createText(ads, "Debug", "", {0, -60}, {820, 420}, 28,
                                    ui::TextAnchor::upperLeft);
    adTests.rewardgave = &ui::createText(ads, "Reward", "", {0, -200}, {820, 60}, 36);
    Ref<testing> t = &adTests;
    const char* networks[] = {"Marlin", "Tarpon"};
    for (int n = 0; n < 2; ++n) {
        bool first = n == 0;
        float x = -210 + n * 420.0f;
        button(ads, std::string("Inter") + networks[n], std::string(networks[n]) + " Inter",
               {x, 80}, [t, first] { if (t) t->loadadinst(first); });
        button(ads, std::string("Reward") + networks[n], std::string(networks[n]) + " Reward",
               {x, -60}, [t, first] { if (t) t->loadreward(first); });
        button(ads, std::string("Banner") + networks[n], std::string(networks[n]) + " Banner",
               {x, -200}, [t, first] { if (t) t->loadbanner(first); });
    }

    // Rendering test panel, right half.
    ui::Image& renderPanel =
        ui::createPanel(canvas, "RenderTests", {-40, -40}, {880, 1000}, kTopRight);
    GameObject& panel = renderPanel.gameObject();
    debugger& render = panel.addComponent<debugger>();
    render.Volume = &volume;
    render.trees = &trees;
    render.terrain = &ground;
    render.grasses = &grass;
    render.blom = &ui::createText(panel, "BloomState", "True", {200, 380}, {300, 80}, 36);
    render.rr = &ui::createText(panel, "RenderScale", "1", {200, 250}, {300, 80}, 36);
    Ref<debugger> d = &render;
    struct Entry {
        const char* label;
        void (debugger::*fn)();
    };
    const Entry entries[] = {{"Bloom", &debugger::bloom},      {"Render Scale", &debugger::renderres},
                             {"Effects", &debugger::allother}, {"Shadows", &debugger::depthopqaue},
                             {"Trees", &debugger::tree},       {"Terrain", &debugger::terr},
                             {"Grass", &debugger::gras},       {"Batching", &debugger::srpbatcher}};
    for (int i = 0; i < 8; ++i)
        button(panel, entries[i].label, entries[i].label, {-200, 380 - i * 125.0f},
               [d, fn = entries[i].fn] { if (d) ((*d).*fn)(); }, ui::kCentre, {340, 110});
}

}  // namespace ob::game
