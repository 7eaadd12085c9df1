/*
 * Runs the settings screen, both in the main menu and inside a mission, with `ingame` choosing
 * between them. Awake loads the saved record into `setting` and the widgets; save reads the
 * widgets back into `setting`, stores it and applies it to the engine. In a mission the screen
 * also finds the player's post-processing, starts hidden, and blurs the game while open. Widgets
 * are optional throughout: a missing one leaves its setting unchanged.
 */
#include "game/stage/SettingsScreen.h"

#include <cmath>

#include "game/records/SaveRecords.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/SceneSwitch.h"
#include "game/stage/SettingsEffects.h"
#include "game/stage/controlsSet.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"

namespace ob::game {
namespace {

// Drops the fraction, so 7.9 gives 7. Without a slider the fallback, the current setting, is kept.
int sliderValue(const Ref<ui::Slider>& slider, int fallback) {
    return slider ? static_cast<int>(std::trunc(slider->value())) : fallback;
}

}  // namespace

void SettingsScreen::fillSettingsPage() {
    fillDifficulty();
    // Everything below reads this record. Defaults stand in when the store yields no settings.
    setting = loadSettings(save::store()).value_or(defaultSettings());
    applyFrameRate(engine(), setting);
    // Filling the page is not a choice by the player, so these setters do not call the widgets'
    // listeners.
    if (vibration) vibration->setIsOnWithoutNotify(setting.vibration);
    if (notch) notch->setValueWithoutNotify(setting.notch);
    if (quality) quality->setValueWithoutNotify(setting.quality);
    if (sound) sound->setValueWithoutNotify(setting.sound);
    if (bgm) bgm->setValueWithoutNotify(setting.bgm);
    if (cinema) cinema->setIsOnWithoutNotify(setting.cinematicColors);
    // These notify, so the value labels beside the sliders follow.
    if (fps) fps->setValue(static_cast<float>(setting.fps));
    if (volume) volume->setValue(static_cast<float>(setting.volume));
}

void SettingsScreen::awake() {
    fillSettingsPage();
    fillControlsPage();
    if (ingame) {
        // The post-processing volume is found here, before anything that uses `vol`. It stays null
        // when there is no player or no such child, and the functions that need it then do
        // nothing.
        if (GameObject* player = engine().findWithTag("Player")) {
            findPlayer(*player);
            if (GameObject* post = player->findChild("Post Processing"))
                vol = post->getComponent<PostProcessVolume>();
            applyProfileAndColours();
        }
    }
    applyAntiAliasing(setting);
    applyFrameRate(engine(), setting);
    // The menu's version stops here: the rest is about hiding the screen until the player opens
    // it.
    if (!ingame) return;
    // A mission may be the first scene of a run (a restart, a direct start): the
    // saved level and sound hold here too, not only once the main menu has run.
    applyEngineQuality(engine(), setting);
    applyAudio(setting);
    setBlur(false);
    // The screen switches itself off, so later openings arrive through onEnable, which shows the
    // banner and the blur.
    gameObject().setActive(false);
    createBanner();
}

void SettingsScreen::onEnable() {
    // At the scene's start awake has already hidden the screen: nothing to show.
    if (!ingame || !gameObject().activeInHierarchy()) return;
    showBanner(true);
    setBlur(true);  // the game behind the menu is blurred
}

void SettingsScreen::applyProfileAndColours() {
    // Outside a mission awake never looks for a volume, so this returns there.
    if (!vol) return;
    applyQualityProfile(setting.quality, *vol, Camera::main());
    applyColourEffects(setting, *vol);
}

void SettingsScreen::setBlur(bool on) {
    if (vol) vol->profile().depthOfField.active = on;
}

void SettingsScreen::save() {
    // From here on each widget's value is copied into `setting`; this must be finished before the
    // record is stored and applied below.
    setting.quality = quality ? quality->value() : setting.quality;
    setting.fps = sliderValue(fps, setting.fps);
    setting.volume = sliderValue(volume, setting.volume);
    setting.notch = notch ? notch->value() : setting.notch;
    setting.sound = sound ? sound->value() : setting.sound;
    setting.bgm = bgm ? bgm->value() : setting.bgm;
    if (vibration) setting.vibration = vibration->isOn();
    if (cinema) setting.cinematicColors = cinema->isOn();

    if (savesuccess)
        if (auto* confirmation = savesuccess->getComponent<Animator>()) confirmation->play("saved");
    // Written before afterSave is started, so what that sequence refreshes can find the new record
    // in the store.
    save::store().save(keys::setting, setting);
    saveDifficulty();
    startSequence("afterSave", afterSave());

    applyAudio(setting);
    applyAntiAliasing(setting);
    applyEngineQuality(engine(), setting);
    applyFrameRate(engine(), setting);
}

// The store is reset first because fillSettingsPage reloads from it. The closing save then reads
// the refilled widgets back and applies the values to the engine.
void SettingsScreen::restoreDef() {
    restoreSettings(save::store());
    startSequence("afterSave", afterSave());
    fillSettingsPage();
    save();
}

// In a mission it refreshes the controls, the player, the quality profile and the colours; the
// music check runs in both places. The wait is in real time, so it also ends while the game is
// paused.
Sequence SettingsScreen::afterSave() {
    if (ingame) {
        if (fcont) fcont();
        if (ct) ct->refreshControls();
        updatePlayer();
        applyProfileAndColours();
    }
    BGMPlayer::checkBGM();
    co_await waitReal(kAfterSaveSeconds);
}

// Zero closes the controls page and any other value opens it. The banner is shown only while the
// page is closed.
void SettingsScreen::controlsMenu(int setActive) {
    if (setActive == 0) {
        fillControlsPage();  // unsaved edits are dropped
        showBanner(true);
    } else {
        showBanner(false);
    }
    if (controlMenu) controlMenu->setActive(setActive != 0);
}

// Zero closes the screen and any other value leaves for the main menu.
void SettingsScreen::exit(int menu) {
    if (menu != 0) {
        // One switch only: a second tap during the fade changes nothing.
        if (!leaving_ && sceneAvailable(engine(), kMainMenuScene, "settings")) {
            // Set only after the scene is known to exist, so a missing menu scene leaves the
            // screen usable.
            leaving_ = true;
            startSequence("leave", leaveToMenu());
        }
        return;
    }
    if (ingame) {
        // Undoes what opening the screen did, and gives the gamepad back, before the object is
        // switched off.
        showBanner(false);
        if (gamepad) gamepad->setEnabled(true);
        setBlur(false);
        closedInMission();
    }
    gameObject().setActive(false);
}

// Does the same job as switchScene but with a real-time wait: that one waits in game time, which
// does not advance while the time scale is 0.
Sequence SettingsScreen::leaveToMenu() {
    destroyBanner();
    auto load = engine().loadSceneAsync(kMainMenuScene);
    load->setAllowSceneActivation(false);
    if (fade) fade->play("fadeout");
    co_await waitReal(kSceneSwitchFadeSeconds);  // real time: the game is paused
    // Restored only once the fade is over, so the mission stays frozen beneath it, and before
    // activation, so the menu does not start with time stopped.
    Time::setTimeScale(1);
    load->setAllowSceneActivation(true);
}

}  // namespace ob::game
