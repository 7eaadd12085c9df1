// The combat HUD and the mission summary of the "Player" template.
#include "game/player/PlayerCanvases.h"
#include "game/player/CanvasOrder.h"
#include "game/player/DamageImages.h"
#include "game/player/HudDamageIndicator.h"
#include "game/player/HudImages.h"
#include "game/player/ModalCrosshairHide.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DamageIndicator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

namespace {

// Anchors are fractions of the parent with y up, so panels hung from the top use negative y
// offsets, and those at the right edge negative x offsets too, to move inward.
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kTopLeft{0, 1};
// Canvas units: big enough to catch the eye at the edge of the aim.
constexpr Vec2 kIndicatorArrowSize{96, 96};
constexpr Vec4 kHealthGreen{0.3f, 0.85f, 0.35f, 1};

ui::Text& label(GameObject& parent, const char* name, const char* text, Vec2 at, Vec2 size,
                float fontSize, ui::TextAnchor align, Vec2 anchor) {
    return ui::createText(parent, name, text, at, size, fontSize, align, anchor);
}

// Hands the bar and the number to the HUD component through healthDisp and HealthText, which is
// how they are reached after building.
void buildHealth(GameObject& canvas, bl_HudDamageManager& hud) {
    ui::Image& panel = ui::createPanel(canvas, "Health Panel", {40, -40}, {460, 70}, kTopLeft);
    ui::Image& bar =
        ui::createImage(panel.gameObject(), "Health Bar", {0, 0}, {420, 30}, kHealthGreen);
    // As a filled image the bar is drawn only up to its fill amount, so it can shorten without its
    // rectangle being resized.
    bar.type = ui::Image::Type::filled;
    bar.fillMethod = ui::Image::FillMethod::horizontal;
    bar.raycastTarget = false;
    hud.healthDisp = &bar;
    ui::Text& number = label(panel.gameObject(), "Health Text", "100", {0, 0}, {420, 60}, 34,
                             ui::TextAnchor::middleCenter, {0.5f, 0.5f});
    number.bold = true;
    hud.HealthText = &number;
}

void buildGold(GameObject& canvas, bl_HudDamageManager& hud) {
    ui::Image& panel = ui::createPanel(canvas, "Gold Panel", {-40, -40}, {260, 70}, kTopRight);
    ui::Image& coin =
        ui::createImage(panel.gameObject(), "Coin", {40, 0}, {44, 44}, Vec4{1}, {0, 0.5f});
    // The picture is 64 pixels across and shown at 44 canvas units, with a darker gold rim around
    // a brighter face.
    coin.sprite.image = discImage(64, Vec4{0.95f, 0.8f, 0, 1}, Vec4{0.7f, 0.56f, 0, 1});
    coin.raycastTarget = false;
    ui::Text& gold = label(panel.gameObject(), "Gold Text", "100", {-20, 0}, {170, 60}, 38,
                           ui::TextAnchor::middleRight, {1, 0.5f});
    gold.color = ui::theme::kAccent;
    gold.bold = true;
    hud.goldtext = &gold;
}

// Unlike the health and gold builders this one stores no reference in the HUD component, so the
// object names are the only handle it leaves on these texts. Check their users before renaming
// one.
void buildAmmo(GameObject& canvas) {
    // Written by the current gun: magazine, reserve and the gun's name. Kept in the
    // top corner, clear of the fire cluster.
    ui::Image& panel = ui::createPanel(canvas, "Ammo Panel", {-40, -130}, {300, 110}, kTopRight);
    GameObject& p = panel.gameObject();
    label(p, "Bullets In Gun", "0", {-150, 10}, {120, 60}, 48, ui::TextAnchor::middleRight,
          {1, 0.5f})
        .bold = true;
    label(p, "Bullets In Bag", "/ 0", {-20, 10}, {120, 60}, 32, ui::TextAnchor::middleRight,
          {1, 0.5f});
    label(p, "Gun Name", "", {0, -35}, {280, 36}, 26, ui::TextAnchor::middleCenter, {0.5f, 0.5f});
}

// Starts fully transparent and takes no pointer input, so it can cover the whole screen without
// blocking the controls. CurveFade passes its input through until the square falls to 0.0025,
// about 0.05, and then returns zero: 0.1 stays 0.1, while 0.04 becomes 0.
void buildOverlay(GameObject& canvas, bl_HudDamageManager& hud) {
    GameObject& overlay = ui::createStretched(canvas, "Blood Overlay").gameObject();
    auto& group = overlay.addComponent<ui::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    // The art carries the red at full strength; the group's opacity alone says how hurt.
    auto& blood = overlay.addComponent<ui::RawImage>();
    blood.texture = bloodVignetteImage();
    blood.raycastTarget = false;
    hud.m_canvasGroup = &group;
    hud.blood = &blood;
    // Eases the overlay out: the last of the red goes quickly.
    hud.CurveFade = [](float a) { return a * a > 0.0025f ? a : 0.0f; };
}

// The ui::DamageIndicator and the HudDamageIndicator sit on the same stretched object. The viewer
// is kept by reference, not copied, as the arrows are relative to it.
void buildIndicator(GameObject& canvas, GameObject& viewer) {
    GameObject& area = ui::createStretched(canvas, "Damage Indicator").gameObject();
    auto& indicator = area.addComponent<ui::DamageIndicator>();
    indicator.viewer = &viewer;
    indicator.arrowSprite.image = indicatorArrowImage();
    indicator.arrowSize = kIndicatorArrowSize;
    area.addComponent<HudDamageIndicator>();
}

}  // namespace

// The HUD component is added before the builders run because they fill in its fields. The returned
// reference is what buildMissionSummary needs next, and it belongs to the canvas object.
bl_HudDamageManager& buildPlayerHud(Scene& scene, GameObject& viewer) {
    ui::Canvas& canvas = ui::createCanvas(scene, "HUD Canvas", canvas_order::kHud);
    GameObject& root = canvas.gameObject();
    auto& hud = root.addComponent<bl_HudDamageManager>();
    // Sits on the HUD canvas rather than on the crosshair, and reaches the crosshair through the
    // viewer's movement script.
    root.addComponent<ModalCrosshairHide>().player = &viewer;
    buildOverlay(root, hud);
    buildIndicator(root, viewer);
    buildHealth(root, hud);
    buildGold(root, hud);
    buildAmmo(root);
    return hud;
}

GameObject& buildMissionSummary(Scene& scene, bl_HudDamageManager& hud) {
    // This order lies in the modal band, so showing the summary also makes ModalCrosshairHide fade
    // the crosshair out.
    ui::Canvas& canvas = ui::createCanvas(scene, "Mission Summary Canvas", canvas_order::kGameOver);
    GameObject& root = canvas.gameObject();
    ui::Image& panel = ui::createPanel(root, "Summary Panel", {0, 0}, {760, 640});
    panel.color.a = 0.92f;  // the crosshair and HUD must not show through the results
    GameObject& p = panel.gameObject();
    ui::Text& title = label(p, "Title", "Mission Failed", {0, 250}, {700, 80}, 56,
                            ui::TextAnchor::middleCenter, {0.5f, 0.5f});
    title.bold = true;
    // The title is exposed so that its text can be changed from the initial "Mission Failed".
    hud.gameovrtxt = &title;

    // Pairs each caption with the HUD field that receives its value text, so a new result needs a
    // field of type Ref<ui::Text> and one more entry here.
    struct Line {
        const char* caption;
        Ref<ui::Text> bl_HudDamageManager::*field;
    } lines[] = {{"Gold Earned", &bl_HudDamageManager::gearn},
                 {"Kills", &bl_HudDamageManager::kill},
                 {"Headshots", &bl_HudDamageManager::hshot},
                 {"Gold Deposited", &bl_HudDamageManager::gdep},
                 {"Diamonds Deposited", &bl_HudDamageManager::ddep}};
    // The five rows land at 150, 88, 26, -36 and -98, above the button row centred at -250. Allow
    // for that gap when adding a line.
    float y = 150;
    for (const Line& line : lines) {
        label(p, line.caption, line.caption, {-130, y}, {400, 50}, 34, ui::TextAnchor::middleLeft,
              {0.5f, 0.5f});
        // The value object is named after its caption, such as "Kills Value". The temporary string
        // lives until the call ends, so its c_str() stays valid throughout.
        ui::Text& value = label(p, (std::string(line.caption) + " Value").c_str(), "0", {220, y},
                                {200, 50}, 36, ui::TextAnchor::middleRight, {0.5f, 0.5f});
        value.color = ui::theme::kAccent;
        hud.*line.field = &value;
        y -= 62;
    }

    // The click handlers capture this by reference. That binds them to the engine itself, not to
    // this local name, so they still work after the function returns, provided the engine outlives
    // the buttons.
    Engine& engine = scene.engine();
    // The buttons sit in a centred row (so the pair re-centres while Continue is
    // hidden), each a comfortable thumb's size.
    GameObject& row = ui::createRect(p, "Buttons", {0, -250}, {700, 120}).gameObject();
    row.addComponent<ui::RowLayout>().spacing = 30;
    const Vec2 buttonSize{220, 120};
    ui::Button& menu = ui::createButton(row, "Menu Button", "Menu", {0, 0}, buttonSize);
    menu.onClick.add([&engine] {
        // The main menu; a build without one (development runs) goes back to boot.
        int mainMenu = engine.sceneIndexByName(kMainMenuSceneName);
        engine.loadScene(mainMenu >= 0 ? mainMenu : kBootScene);
    });
    ui::Button& again = ui::createButton(row, "Restart Button", "Restart", {0, 0}, buttonSize);
    // The active index is read at the click, not while building, and the stored "curlvl" is left
    // alone, so the same mission is played again.
    again.onClick.add([&engine] { engine.loadScene(engine.activeSceneIndex()); });
    ui::Button& cont = ui::createButton(row, "Continue Button", "Continue", {0, 0}, buttonSize);
    cont.onClick.add([&engine] {
        // The next mission, through the loading scene.
        engine.prefs().setInt("curlvl", engine.prefs().getInt("curlvl") + 1);
        // A negative index means the build has no scene of that name; the click then only logs a
        // warning and the summary stays up.
        if (engine.sceneIndexByName(kLoadingSceneName) >= 0)
            engine.loadScene(kLoadingSceneName);
        else
            log::warning("Mission Summary", "No loading scene.");
    });
    // Continue starts hidden, and contbtn is the handle for showing it.
    cont.gameObject().setActive(false);
    hud.contbtn = &cont.gameObject();

    // Switched off only after the whole tree is built and wired. While inactive it does not count
    // as an open modal box, so the crosshair stays visible until gameOverScreen is activated.
    root.setActive(false);
    hud.gameOverScreen = &root;
    return root;
}

}  // namespace ob::game
