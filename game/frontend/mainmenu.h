#pragma once
// The main menu's controller: first-run set-up of the saved records, the player's
// gold and diamonds, the saved sound, quality and frame rate applied, the menu
// music, and the menu's buttons (missions, shop, settings, difficulty, quit).
#include "game/records/Defaults.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ob::game {

class mainmenu : public Component {
  public:
    // Scene references.
    Ref<Animator> anm;          // the screen fade, with the state "fadeout"
    Ref<GameObject> difchoose;  // the difficulty chooser of a first run
    MenuDefaults defaults;      // gundata, setting and control of a first run
    Ref<ui::Text> diamond;
    Ref<ui::Text> gold;
    Ref<GameObject> levelsDetail;  // the mission select panel
    AudioClipPtr bgm;              // the menu music

    // The settings in force: the loaded "setting" once the start sequence has run.
    settings setting = defaultSettings();

    // Buttons.
    void loadscene(int no);
    void missions();
    void diamondShop(int t);  // the shop page to open on ("damn")
    void diff(int difficulty);
    void exitGame();

    void start() override;

  private:
    Sequence startUp();
    void showCurrencies();
    void applySettings();
};

}  // namespace ob::game
