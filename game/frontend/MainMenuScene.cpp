/*
 * Builds the main menu: the night street, the title, the currency counters, a column of buttons
 * and the panels that open over them. One mainmenu component is the hub; the builders store the
 * panels and labels it needs in its fields, and most buttons call back into it. The panels are
 * built once and left hidden. In mission select a LevelController holds parallel lists, filled in
 * index order, so that the number a tab or an entry passes on matches its own widgets. Creation
 * order matters, because later widgets lie over earlier ones.
 */
#include "game/frontend/FrontendScenes.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/content/SoundBank.h"
#include "game/frontend/FrontendSceneParts.h"
#include "game/frontend/LevelController.h"
#include "game/frontend/MenuBackdrop.h"
#include "game/frontend/mainmenu.h"
#include "game/records/MissionTitles.h"
#include "game/records/SaveKeys.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/MenuSprites.h"
#include "game/stage/MenuWidgets.h"
#include "game/stage/SceneSwitch.h"
#include "game/stage/ScreenFade.h"
#include "game/stage/SettingsScreenBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

using namespace frontend_parts;
using widgets::button;

// Main menu: cold blue night behind the panels

namespace {

// Mission select layout, panel units (centre origin): the mode tabs
// and the entry list on the left, the briefing and the buttons on the right.
constexpr Vec2 kSelectPanel{1400, 1000};  // fits a 4:3 screen's 1440 units
constexpr float kListX = -440;
constexpr float kFirstEntryY = 290;
// Entries are 92 high, so 14 units stay free between them, just enough for the 7 units of light
// that stand out on either side. Entry 6 sits at 290 - 636 = -346 and ends at -392, with the
// panel's foot at -500.
constexpr float kEntryStep = 106;  // seven entries end well above the panel's foot
constexpr Vec2 kEntrySize{480, 92};
constexpr Vec2 kTabSize{235, 100};
constexpr float kTabsY = 420;
constexpr float kDetailX = 265;
constexpr float kDetailWidth = 790;
const Vec4 kEntryBody{0.04f, 0.06f, 0.12f, 1};

// Adds one light, one tab and one marker per mode. A mode's position in modebg and modselimg is
// the same number that its tab passes to Selectmode, so the order of the names is part of the
// contract with the controller.
void modeTabs(GameObject& root, LevelController& select) {
    const char* modes[] = {"Story", "Survival"};
    for (int m = 0; m < 2; ++m) {
        // Centres the pair over the entry list: the tabs sit at -562.5 and -317.5 and together
        // span -680 to -200, exactly the width of an entry.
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
        // The light lies behind the tab and is 6 units larger on each side; an opaque face keeps
        // it to a rim instead of letting it shine through.
        if (auto* face = tab.gameObject().getComponent<ui::Image>())
            face->color = widgets::kOpaquePanel;
        ui::Image& marker = widgets::decoration(root, std::string("ModeMarker") + modes[m],
                                                pos + Vec2{0, -kTabSize.y / 2 - 10},
                                                {kTabSize.x - 30, 8}, ui::theme::kAccent);
        marker.gameObject().setActive(m == 0);
        select.modselimg.push_back(&marker.gameObject());
    }
}

// Appends one item to each of five lists of the controller, so it has to be called once per
// mission with i counting up from 0; a skipped or repeated call would shift the later items away
// from their missions.
void missionEntry(GameObject& root, LevelController& select, int i) {
    Vec2 pos{kListX, kFirstEntryY - i * kEntryStep};
    // Starts with zero alpha but keeps the accent colour, so raising the alpha alone is enough to
    // show it.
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
    // i is captured by value, so the entry keeps its own number after the building loop has moved
    // on.
    widgets::addClick(entry, [s = Ref<LevelController>(select), i] {
        if (s) s->SelectLvl(i);
    });
    ui::Text& label = ui::createText(body.gameObject(), "Label", kStoryTitles[i].name, {0, 0},
                                     kEntrySize - Vec2{40, 0}, 42);
    label.bold = true;
    select.mtxts.push_back(&label);
    ui::Image& lock = widgets::picture(body.gameObject(), "Lock", sprites::padlock(), {24, 0},
                                       {60, 60}, {0, 0.5f});
    lock.gameObject().setActive(false);
    select.lockimgs.push_back(&lock.gameObject());

    // Stands at x = -440 + 240 + 24 = -176, in the strip between the entry's edge at -200 and the
    // divider at -165.
    ui::Image& marker =
        widgets::decoration(root, "EntryMarker" + std::to_string(i),
                            pos + Vec2{kEntrySize.x / 2 + 24, 0}, {12, 80}, ui::theme::kAccent);
    marker.gameObject().setActive(i == 0);
    select.storyselimg.push_back(&marker.gameObject());
}

// While the panel is open, a gamepad moves through it only, not the menu behind it.
void keepNavigationInside(GameObject& modal) {
    if (auto* ui = modal.scene().engine().system<ui::UiSystem>()) ui->pushModal(modal);
}

void buildMissionSelect(GameObject& canvas, mainmenu& menu) {
    GameObject& modal = widgets::modalBackdrop(canvas, "MissionSelect").gameObject();
    GameObject& root = widgets::opaquePanel(modal, "Panel", {0, 0}, kSelectPanel).gameObject();
    LevelController& select = root.addComponent<LevelController>();

    for (const MissionTitle& e : kStoryTitles) select.storydesc.push_back(e.briefing);
    // Names are taken from entry 0 on, but the briefings below skip that entry, so survivaldesc[k]
    // belongs to lvlname[k + 1].
    for (const MissionTitle& e : kSurvivalTitles) select.lvlname.push_back(e.name);
    // Survival briefings start with entry 1.
    for (std::size_t i = 1; i < kSurvivalTitles.size(); ++i)
        select.survivaldesc.push_back(kSurvivalTitles[i].briefing);

    modeTabs(root, select);
    for (int i = 0; i < static_cast<int>(kStoryTitles.size()); ++i) missionEntry(root, select, i);

    // The briefing side, divided from the list by a thin rule.
    widgets::decoration(root, "Divider", {-165, -20}, {2, 880}, ui::theme::kBorder);
    ui::Text& name = ui::createText(root, "Title", "Mission Briefing", {kDetailX, 400},
                                    {kDetailWidth, 100}, 64, ui::TextAnchor::middleLeft);
    name.bold = true;
    select.nametxt = &name;
    // The position is the rule's centre: -130 + 220 = 90 puts its left end at -130, under the
    // start of the title.
    widgets::decoration(root, "TitleRule", {kDetailX - kDetailWidth / 2 + 220, 340}, {440, 6},
                        ui::theme::kAccent);
    // The first text is that of story mission 0, matching the tab and the entry that start out
    // lit.
    select.dectxt = &ui::createText(root, "Briefing", kStoryTitles[0].briefing, {kDetailX, 90},
                                    {kDetailWidth, 460}, 44, ui::TextAnchor::upperLeft);
    Ref<mainmenu> m = &menu;
    // A mission that is not in this build keeps the player on the panel, told why
    // in place of the briefing (and one log line).
    ui::Button& go = button(
        root, "Continue", "Continue", {470, -400},
        [m, briefing = Ref<ui::Text>(select.dectxt)] {
            if (!m) return;
            // The chosen mission is read from the preferences at the press, not when the panel is
            // built, so it must be stored under curlvl by then. If it is available, the loading
            // scene is opened, not the mission itself.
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

// Each button hands its index to diff: 0 for Easy, 1 for Medium and 2 for Hard. Steps of 410
// between buttons 370 wide leave gaps of 40.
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
    // Made before the title so that it lies behind it, 8 units to the right and 8 down.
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
    // The camera has to be placed before the backdrop is built: build() takes its position and
    // angles as the centre of the sway and replaces this background colour with the fog's.
    GameObject& camera = createCamera(scene, {0.4f, 1.7f, -4}, {-6, 0, 0}, {0.02f, 0.04f, 0.1f, 1});
    MenuBackdrop::build(scene, camera);

    GameObject& menuObject = scene.create("MainMenu");
    mainmenu& menu = menuObject.addComponent<mainmenu>();
    menu.bgm = SoundBank::shared().get("music_menu");
    // Set before the settings screen is built below, which is handed the same fade.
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
    // Gathering labels and actions in a list first lets the column close up when the shop is left
    // out.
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
                               m->diamondShop(2);  // the shop opens on its weapons page
                               m->loadscene(kShopScene);
                           }});
    // Built ahead of the buttons because the Settings action holds a reference to it; that leaves
    // it beneath them, hence the bringToFront further down.
    GameObject& settingsPanel = widgets::modalBackdrop(canvas, "SettingsPanel").gameObject();
    buildSettingsScreen(settingsPanel, SettingsVariant::full, false, menu.anm);
    settingsPanel.setActive(false);
    buttons.push_back({"Settings", [panel = Ref<GameObject>(&settingsPanel)] {
                           if (panel) panel->setActive(true);
                       }});
    buttons.push_back({"Quit", [m] {
                           if (m) m->exitGame();
                       }});
    // Button i stands at y = -20 - 140 * i: with the shop, Quit is at -440, without it at -300.
    // The actions are moved out of the list, so it must not be used for presses after this loop.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ui::Button& b = button(canvas, buttons[i].label, buttons[i].label,
                               {120, -20 - 140.0f * static_cast<float>(i)},
                               std::move(buttons[i].press), kLeft, {480, 130});
        if (i == 0) widgets::markPrimary(b);
    }
    ui::bringToFront(settingsPanel);  // over the buttons it hides

    // These come after the buttons and so lie over them without being brought to the front.
    buildMissionSelect(canvas, menu);
    buildDifficultyChooser(canvas, menu);
    addMusicPlayer(scene);
}

}  // namespace ob::game
