#include "game/stage/SettingsScreenBuilder.h"

#include <functional>
#include <string>
#include <vector>

#include "game/player/ControlSlots.h"
#include "game/player/HudImages.h"
#include "game/player/PlayerCanvases.h"
#include "game/records/Defaults.h"
#include "game/stage/MenuWidgets.h"
#include "game/stage/SavedBadge.h"
#include "game/stage/SettingsEffects.h"
#include "game/stage/UIDragObject.h"
#include "game/stage/settingMenu.h"
#include "game/stage/settingOtherControl.h"
#include "platform/ui/DraggableElement.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace ob::game {
namespace {

// Panel units, centre origin. Two columns of rows, each a label and its widget.
constexpr Vec2 kPanel{1400, 900};  // fits a 4:3 screen's 1440 units
constexpr float kColumnX[2] = {-350, 350};
constexpr float kColumnHalf = 330;
constexpr float kTitleY = 395;
constexpr float kHeadingY = 315;
constexpr float kFirstRowY = 220;
constexpr float kRowStep = 110;
constexpr float kLabelWidth = 290;
constexpr Vec2 kWidget{340, 96};  // thumb-sized
constexpr float kLabelFont = 40;
constexpr float kFootY = -360;
constexpr float kFootHeight = 112;
// In a mission the page stands higher, so the banner advertisement in the bottom
// right corner (about 125 units tall) never covers its buttons.
constexpr Vec2 kMissionPanelAt{0, 70};
const std::vector<std::string> kOnOff{"On", "Off"};  // the first option means on

struct Row {
    GameObject& panel;
    int column;
    int index;
    Vec2 labelAt() const {
        return {kColumnX[column] - kColumnHalf + kLabelWidth / 2, kFirstRowY - index * kRowStep};
    }
    Vec2 widgetAt() const {
        return {kColumnX[column] + kColumnHalf - kWidget.x / 2, kFirstRowY - index * kRowStep};
    }
};

void rowLabel(const Row& row, const char* text) {
    ui::Text& label =
        ui::createText(row.panel, std::string(text) + " Label", text, row.labelAt(),
                       {kLabelWidth, kWidget.y}, kLabelFont, ui::TextAnchor::middleLeft);
    label.raycastTarget = false;
}

ui::Dropdown& dropdownRow(const Row& row, const char* label, std::vector<std::string> options) {
    rowLabel(row, label);
    return ui::createDropdown(row.panel, label, std::move(options), row.widgetAt(), kWidget);
}

// A slider with its value shown beside it; `shown` turns the value into its text.
ui::Slider& sliderRow(const Row& row, const char* label, float min, float max,
                      std::string (*shown)(int)) {
    rowLabel(row, label);
    Vec2 at = row.widgetAt();
    ui::Slider& slider =
        ui::createSlider(row.panel, label, at - Vec2{60, 0}, {kWidget.x - 130, 60}, min, max, min);
    slider.setWholeNumbers(true);
    ui::Text& value = ui::createText(row.panel, std::string(label) + " Value", shown(int(min)),
                                     at + Vec2{kWidget.x / 2 - 55, 0}, {120, kWidget.y}, kLabelFont,
                                     ui::TextAnchor::middleRight);
    value.bold = true;
    value.color = ui::theme::kAccent;
    value.raycastTarget = false;
    slider.onValueChanged.add([t = Ref<ui::Text>(value), shown](float v) {
        if (t) t->text = shown(static_cast<int>(v));
    });
    return slider;
}

ui::Toggle& toggleRow(const Row& row, const char* label) {
    rowLabel(row, label);
    Vec2 at = row.widgetAt() - Vec2{kWidget.x / 2 - kWidget.y / 2, 0};
    ui::Toggle& toggle = ui::createToggle(row.panel, label, "", at, {kWidget.y, kWidget.y}, true);
    return toggle;
}

std::string framesShown(int step) {
    return std::to_string(kFramesPerFpsStep * step);
}
std::string volumeShown(int v) {
    return std::to_string(v);
}

void heading(GameObject& panel, const char* text, float x) {
    ui::Text& h = ui::createText(panel, std::string(text) + " Heading", text, {x, kHeadingY},
                                 {2 * kColumnHalf, 60}, 34, ui::TextAnchor::middleLeft);
    h.bold = true;
    h.color = ui::theme::kAccent;
    h.raycastTarget = false;
    widgets::decoration(panel, std::string(text) + " Rule", {x, kHeadingY - 38},
                        {2 * kColumnHalf, 2}, ui::theme::kBorder);
}

void settingsRows(GameObject& panel, SettingsScreen& screen, settingMenu* full) {
    heading(panel, "GRAPHICS", kColumnX[0]);
    heading(panel, "SOUND AND FEEL", kColumnX[1]);
    screen.quality = &dropdownRow({panel, 0, 0}, "Quality", {"Low", "Medium", "High", "Ultra"});
    screen.fps = &sliderRow({panel, 0, 1}, "Frame Rate", 1, 4, framesShown);
    screen.notch = &dropdownRow({panel, 0, 2}, "Anti-aliasing", kOnOff);
    screen.cinema = &toggleRow({panel, 0, 3}, "Cinematic Colours");
    if (full)
        full->difficulty = &dropdownRow({panel, 0, 4}, "Difficulty", {"Easy", "Medium", "Hard"});
    screen.sound = &dropdownRow({panel, 1, 0}, "Sound", kOnOff);
    screen.volume = &sliderRow({panel, 1, 1}, "Volume", 0, 10, volumeShown);
    screen.bgm = &dropdownRow({panel, 1, 2}, "Music", kOnOff);
    screen.vibration = &toggleRow({panel, 1, 3}, "Vibration");
}

void footButtons(GameObject& panel, SettingsScreen& screen, bool ingame) {
    Ref<SettingsScreen> s = &screen;
    struct Entry {
        const char* label;
        std::function<void()> press;
        bool primary;
    };
    std::vector<Entry> entries{
        {"Controls",
         [s] {
             if (s) s->controlsMenu(1);
         },
         false},
        {"Defaults",
         [s] {
             if (s) s->restoreDef();
         },
         false},
        {"Save",
         [s] {
             if (s) s->save();
         },
         true},
        {"Close",
         [s] {
             if (s) s->exit(0);
         },
         false},
    };
    if (ingame)
        entries.push_back({"Main Menu",
                           [s] {
                               if (s) s->exit(1);
                           },
                           false});
    const float width = ingame ? 250 : 300;
    const float step = width + 20;
    const float first = -step * static_cast<float>(entries.size() - 1) / 2;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ui::Button& b =
            widgets::button(panel, entries[i].label, entries[i].label,
                            {first + step * static_cast<float>(i), kFootY},
                            std::move(entries[i].press), ui::kCentre, {width, kFootHeight});
        widgets::setLabelSize(b, 40);
        if (entries[i].primary) widgets::markPrimary(b);
    }
}

// The controls page: the layout editor over the whole screen. The control images
// sit where the mission puts them (the same corners, the same canvas scale); the
// tools sit in a strip along the top, clear of the default layout, in four rows:
// the sliders, the toggles, gyro aim with the two one-control buttons, and the
// page's own buttons.
constexpr Vec2 kToolStrip{1400,
                          356};  // fits a 4:3 screen's 1440 units; its top 10 below the screen's
constexpr float kToolRowY[4] = {126, 42, -42, -126};
constexpr float kToolHeight = 72;  // every widget of the strip
constexpr Vec2 kToolSlider{180, 56};
constexpr float kToolFont = 30;
constexpr float kToolCell = 466;                // a third of the strip: the slider cells' spacing
constexpr float kSizeMin = 60, kSizeMax = 400;  // canvas units
constexpr float kOpacityMin = 10, kOpacityMax = 100;  // percent: a control never vanishes
// Look speed in hundredths: 0.05 to 4, the first-run 0.25 near the slow end; the top
// keeps every speed a layout saved with the older, coarser slider could hold.
constexpr float kLookSensitivityMin = 5, kLookSensitivityMax = 400;
constexpr float kGyroSensitivityMin = 2, kGyroSensitivityMax = 40;  // tenths: 0.2 to 4

ui::Text& toolLabel(GameObject& strip, const std::string& text, Vec2 at, float width) {
    ui::Text& name = ui::createText(strip, text + " Label", text, at, {width, kToolHeight},
                                    kToolFont, ui::TextAnchor::middleLeft);
    name.raycastTarget = false;
    return name;
}

// A slider in a cell a third of the strip wide centred on `at`: its label, its
// track and its value side by side.
ui::Slider& toolSlider(GameObject& strip, const char* label, Vec2 at, float min, float max,
                       std::string (*shown)(int)) {
    toolLabel(strip, label, {at.x - 150, at.y}, 150);
    ui::Slider& slider =
        ui::createSlider(strip, label, {at.x + 25, at.y}, kToolSlider, min, max, min);
    slider.setWholeNumbers(true);
    ui::Text& value =
        ui::createText(strip, std::string(label) + " Value", shown(int(min)), {at.x + 160, at.y},
                       {80, kToolHeight}, kToolFont, ui::TextAnchor::middleRight);
    value.bold = true;
    value.color = ui::theme::kAccent;
    value.raycastTarget = false;
    slider.onValueChanged.add([t = Ref<ui::Text>(value), shown](float v) {
        if (t) t->text = shown(static_cast<int>(v));
    });
    return slider;
}

// A toggle with its label to the right, in a cell 350 wide centred on `x`.
ui::Toggle& toolToggle(GameObject& strip, const char* label, float x, float y) {
    toolLabel(strip, label, {x + 45, y}, 250);
    return ui::createToggle(strip, label, "", {x - 130, y}, Vec2{kToolHeight}, true);
}

ui::Button& toolButton(GameObject& strip, const char* label, Vec2 at, float width,
                       std::function<void()> press) {
    ui::Button& b = widgets::button(strip, label, label, at, std::move(press), ui::kCentre,
                                    {width, kToolHeight + 8});
    widgets::setLabelSize(b, 32);
    return b;
}

std::string sizeShown(int v) {
    return std::to_string(v);
}
std::string percentShown(int v) {
    return std::to_string(v) + "%";
}
std::string tenthsShown(int v) {
    return std::to_string(v / 10) + "." + std::to_string(v % 10);
}
std::string hundredthsShown(int v) {
    return std::to_string(v / 100) + "." + std::to_string(v / 10 % 10) + std::to_string(v % 10);
}

void editorImages(GameObject& page, SettingsScreen& screen, bool withRing) {
    GameObject& area = ui::createStretched(page, "Layout").gameObject();
    const controls layout = defaultControls();  // replaced by the saved one when the page fills
    Ref<ui::Image> SettingsScreen::*fields[] = {
        &SettingsScreen::jstick, &SettingsScreen::jump,   &SettingsScreen::crouch,
        &SettingsScreen::shoot,  &SettingsScreen::shoot2, &SettingsScreen::aim,
        &SettingsScreen::change, &SettingsScreen::reload, &SettingsScreen::action,
        &SettingsScreen::run,    &SettingsScreen::melee};
    for (std::size_t i = 0; i < kControlSlots.size(); ++i) {
        ui::Image& img = buildControlImage(area, kControlSlots[i], layout);
        auto& drag = img.gameObject().addComponent<ui::DraggableElement>();
        drag.constrainToCanvas = true;  // a control dragged off the screen stays on it
        img.gameObject().addComponent<UIDragObject>().img = &img;
        screen.*fields[i] = &img;
    }
    if (!withRing) return;
    ui::Image& ring = ui::createImage(screen.jstick->gameObject(), "Ring", {0, 0},
                                      layout.jstick.size * kRingScale, Vec4{0.9f, 0.9f, 0.9f, 1});
    ring.sprite.image = joystickKnobImage();
    ring.raycastTarget = false;  // a press on the ring picks the joystick
    screen.jstick2 = &ring;
}

// Calls an editor operation of the screen, while the screen lives.
std::function<void()> call(SettingsScreen& screen, void (SettingsScreen::*op)()) {
    return [s = Ref<SettingsScreen>(&screen), op] {
        if (s) (s.get()->*op)();
    };
}

void toolSliders(GameObject& strip, SettingsScreen& screen) {
    const float y = kToolRowY[0];
    screen.size = &toolSlider(strip, "Size", {-kToolCell, y}, kSizeMin, kSizeMax, sizeShown);
    screen.size->onValueChanged.add(
        [op = call(screen, &SettingsScreen::changeSize)](float) { op(); });
    screen.transp = &toolSlider(strip, "Opacity", {0, y}, kOpacityMin, kOpacityMax, percentShown);
    screen.transp->onValueChanged.add(
        [op = call(screen, &SettingsScreen::changeTransp)](float) { op(); });
    screen.sensitivity = &toolSlider(strip, "Look Speed", {kToolCell, y}, kLookSensitivityMin,
                                     kLookSensitivityMax, hundredthsShown);
}

void toolToggles(GameObject& strip, SettingsScreen& screen) {
    struct Entry {
        const char* label;
        Ref<ui::Toggle> SettingsScreen::*field;
        void (SettingsScreen::*changed)();
    };
    const Entry entries[] = {
        {"Floating Stick", &SettingsScreen::dynamicJ, &SettingsScreen::dynamicJStic},
        {"Second Fire", &SettingsScreen::secondshoot, &SettingsScreen::secondShootBtn},
        {"Snap to Grid", &SettingsScreen::snapGrid, &SettingsScreen::snapToGrid},
        {"Left-Handed", &SettingsScreen::leftHanded, &SettingsScreen::mirrorHand},
    };
    float x = -525;
    for (const Entry& e : entries) {
        ui::Toggle& toggle = toolToggle(strip, e.label, x, kToolRowY[1]);
        toggle.onValueChanged.add([op = call(screen, e.changed)](bool) { op(); });
        screen.*e.field = &toggle;
        x += 350;
    }
}

void gyroAndOneControl(GameObject& strip, SettingsScreen& screen) {
    const float y = kToolRowY[2];
    toolLabel(strip, "Gyro Aim", {-kToolCell - 150, y}, 150);
    screen.gyro = &ui::createDropdown(strip, "Gyro Aim", {"Off", "When Aiming", "Always"},
                                      {-kToolCell + 60, y}, {270, kToolHeight});
    screen.gyroSpeed = &toolSlider(strip, "Gyro Speed", {0, y}, kGyroSensitivityMin,
                                   kGyroSensitivityMax, tenthsShown);
    toolButton(strip, "Reset Control", {345, y}, 240, call(screen, &SettingsScreen::resetSelected));
    toolButton(strip, "Same Size", {580, y}, 200, call(screen, &SettingsScreen::sizeAllButtons));
}

void pageButtons(GameObject& strip, SettingsScreen& screen) {
    // The buttons on the left, then the "Saved" confirmation, then the hint: the
    // confirmation never lands on the hint's words.
    const float y = kToolRowY[3];
    toolButton(strip, "Defaults", {-560, y}, 260,
               call(screen, &SettingsScreen::restoreDefControls));
    widgets::markPrimary(
        toolButton(strip, "Save", {-280, y}, 260, call(screen, &SettingsScreen::saveControls)));
    Ref<SettingsScreen> s = &screen;
    toolButton(strip, "Back", {0, y}, 260, [s] {
        if (s) s->controlsMenu(0);
    });
    screen.controlsSaved = &SavedBadge::build(strip, {230, y}).gameObject();
    ui::Text& hint = ui::createText(strip, "Hint", "Tap a control to pick it, drag to move it",
                                    {520, y}, {340, kToolHeight + 8}, 24);
    hint.raycastTarget = false;
}

void editorTools(GameObject& page, SettingsScreen& screen) {
    ui::Image& face = widgets::opaquePanel(page, "Tools", {0, -10}, kToolStrip, {0.5f, 1});
    face.color.a = 0.92f;
    GameObject& strip = face.gameObject();
    toolSliders(strip, screen);
    toolToggles(strip, screen);
    gyroAndOneControl(strip, screen);
    pageButtons(strip, screen);
}

GameObject& controlsPage(GameObject& root, SettingsScreen& screen, bool withRing) {
    ui::Image& face =
        ui::createStretched(root, "Controls Page").gameObject().addComponent<ui::Image>();
    face.color = Vec4{0.1f, 0.12f, 0.14f, 1};  // nothing of the settings page shows through
    GameObject& page = face.gameObject();
    editorImages(page, screen, withRing);
    editorTools(page, screen);
    page.setActive(false);
    return page;
}

}  // namespace

SettingsScreen& buildSettingsScreen(GameObject& root, SettingsVariant variant, bool ingame,
                                    Ref<Animator> fade) {
    settingMenu* full = nullptr;
    SettingsScreen* screen = nullptr;
    if (variant == SettingsVariant::full)
        screen = full = &root.addComponent<settingMenu>();
    else
        screen = &root.addComponent<settingOtherControl>();
    screen->ingame = ingame;
    screen->fade = fade;

    const Vec2 at = ingame ? kMissionPanelAt : Vec2{0};
    ui::Image& face = widgets::opaquePanel(root, "Settings Page", at, kPanel);
    face.color.a = 1;  // the bright HUD and dialogue behind must not show through the labels
    GameObject& panel = face.gameObject();
    ui::Text& title = ui::createText(panel, "Title", ingame ? "Paused" : "Settings", {0, kTitleY},
                                     {1200, 100}, 64);
    title.bold = true;
    widgets::decoration(panel, "TitleRule", {0, kTitleY - 58}, {300, 6}, ui::theme::kAccent);
    settingsRows(panel, *screen, full);
    footButtons(panel, *screen, ingame);
    screen->savesuccess = &SavedBadge::build(panel, {520, kTitleY}).gameObject();
    screen->controlMenu = &controlsPage(root, *screen, full != nullptr);
    // A gamepad moves through the open screen only, never the menu or controls behind it.
    if (auto* ui = root.scene().engine().system<ui::UiSystem>()) ui->pushModal(root);
    return *screen;
}

}  // namespace ob::game
