#pragma once
// What both settings screens share (settingMenu, the full one, and
// settingOtherControl, the reduced one): the settings page's widgets mapped to
// the saved "setting", save with its "saved" confirmation, restore defaults, the
// controls page switch and the close and main-menu buttons.
//
// In the main menu the screen is a panel the menu shows (`ingame` false). In a
// mission it starts active, applies the saved settings to the scene (quality
// profile, colour effects, anti-aliasing, frame rate) and hides; the pause
// toggle shows it, with the game behind it blurred.
#include <array>
#include <functional>
#include <memory>

#include "game/records/controls.h"
#include "game/records/controlsExtra.h"
#include "game/records/settings.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ob::game {

class controlsSet;

class SettingsScreen : public Component {
  public:
    // Scene references.
    Ref<GameObject> controlMenu;    // the controls page
    Ref<GameObject> savesuccess;    // its animator has the state "saved"
    Ref<GameObject> controlsSaved;  // the controls page's own "saved", over the settings page
    Ref<ui::Canvas> gamepad;        // the in-mission controls canvas
    Ref<Animator> fade;             // the screen's "fadeout", played on the way to the menu
    Ref<ui::Dropdown> notch, quality, sound, bgm;
    Ref<ui::Slider> fps, volume;
    Ref<ui::Toggle> vibration, cinema;
    bool ingame = false;
    Ref<controlsSet> ct;          // the mission's controls applier
    std::function<void()> fcont;  // the forest controller's updateSettings, in that scene

    // The controls page (the layout editor): one image per control in the record's
    // order, the joystick's ring (full screen only) and the page's widgets.
    Ref<ui::Image> jstick, jstick2, jump, crouch, shoot, shoot2, aim, change, reload, action, run,
        melee;
    Ref<ui::Slider> sensitivity;  // hundredths of the look sensitivity
    Ref<ui::Slider> size;         // canvas units, the selected control's width and height
    Ref<ui::Slider> transp;       // percent, the selected control's opacity
    Ref<ui::Toggle> secondshoot, dynamicJ;
    Ref<ui::Image> curselected;  // none at first
    // Beyond the saved record (kept in "controlsextra"): drags snap to a grid, the
    // left-handed mirror, gyro aim (off, while aiming, always) and its speed.
    Ref<ui::Toggle> snapGrid, leftHanded;
    Ref<ui::Dropdown> gyro;
    Ref<ui::Slider> gyroSpeed;  // tenths of the gyro sensitivity

    // Slider steps per unit of sensitivity; dividing by a whole number gives back
    // exactly the value a slider was filled with (1.7 stays 1.7, not 1.6999999).
    static constexpr float kLookSensitivitySteps = 100;
    static constexpr float kGyroSensitivitySteps = 10;
    static constexpr float kOpacityStep = 0.01f;  // opacity per slider step
    static constexpr float kGridStep = 40;        // canvas units between snapped places

    // State.
    settings setting;
    controls control;
    controlsExtra extra;
    Ref<PostProcessVolume> vol;  // the player's post-processing, found among its children

    static constexpr float kAfterSaveSeconds = 1.1f;  // real time

    // Buttons.
    void save();
    void restoreDef();
    void controlsMenu(int setActive);
    void exit(int menu);

    // The layout editor's operations.
    void selectControl(ui::Image& img);
    void changeSize();
    void changeTransp();
    void dynamicJStic();
    void secondShootBtn();
    void saveControls();
    void restoreDefControls();
    void snapToGrid();      // the snap toggle changed
    void mirrorHand();      // the left-handed toggle changed: the page's layout mirrors
    void resetSelected();   // the selected control back to its default place and size
    void sizeAllButtons();  // every button (not the joystick) takes the size slider's size
    // The editor's image of each control, in the record's order.
    std::array<ui::Image*, 11> controlImages() const;

    void awake() override;
    void onEnable() override;

  protected:
    // What the variants do differently.
    virtual void fillDifficulty() {}
    virtual void saveDifficulty() {}
    virtual void findPlayer(GameObject& /*playerObject*/) {}
    virtual void updatePlayer() {}
    virtual void createBanner() {}
    virtual void showBanner(bool /*shown*/) {}
    virtual void destroyBanner() {}
    virtual void closedInMission() {}

  private:
    void fillSettingsPage();
    void fillControlsPage();
    void applyProfileAndColours();
    void setBlur(bool on);
    Sequence afterSave();
    Sequence leaveToMenu();
    void placeOnPage(std::size_t slot, const controls& layout);
    bool leaving_ = false;
    bool pageLeftHanded_ = false;  // the hand the page's images are laid out for
};

}  // namespace ob::game
