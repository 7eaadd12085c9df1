#pragma once
// The forest: after an opening sequence the player holds a clearing for five
// minutes against walking zombies that keep coming from the dark behind the
// player's back. When the timer runs out the mission is won, the ending
// cutscene plays and the car chase is unlocked. The controller also thins the
// forest's grass and trees by the graphics quality.
//
// Survival (the saved "survival" flag) runs the same scene without the timer:
// no helicopter, no intro camera, no label, and zombies until the player dies.
//
// The count of forest enemies alive falls with the zombie-died event (a corpse
// removed), so everything that raises it must be counted in: the spawner's
// copies, and whatever the scene releases (countIn).
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EventHub.h"
#include "platform/core/GameObject.h"

namespace ob {
class Timeline;
namespace ui {
class Text;
}
}  // namespace ob

namespace ob::game {

class PlayerMovementScript;

class ForestController : public Component {
  public:
    ForestController();

    // ---- settings (the scene assigns them) ----
    Ref<GameObject> grass, trees;      // parents of the grass patches and trees, matched by index
    Ref<GameObject> heli, cam;         // the opening's helicopter and camera (off in survival)
    Ref<GameObject> blck;              // on in survival only
    Ref<GameObject> message;           // the opening dialogue, inactive at start
    std::vector<std::string> zombies;  // walking-zombie templates
    std::vector<Ref<GameObject>> instpoints;  // spawn points
    Ref<ui::Text> timecounter;
    Ref<GameObject> zombieHolder;  // parent of every spawned zombie
    AudioClipPtr bgm;
    // How a spawned copy takes its health (ZombieNormal's unless the scene binds another).
    std::function<void(GameObject&, int health)> setZombieHealth;

    // ---- state ----
    int remaintime = 300;  // seconds left
    int count = 0;         // forest enemies alive
    int init = 0;          // base health, from the difficulty
    bool survival = false;
    bool holding = false;  // the opening is over: spawner (and timer) running
    Ref<GameObject> player;
    Ref<PlayerMovementScript> plms;

    // ---- the mission's numbers ----
    static constexpr int kAliveLimit = 50;  // above this the spawner idles
    static constexpr int kHealthSpread = 20;
    static constexpr int kUnlockedAfterWin = 3;
    static constexpr float kMuffledHz = 500, kOpenHz = 22000;  // the mixer's "Pitch"
    static constexpr float kMusicVolume = 1;

    // A copy's agent speed: 3 when the template's is below 1, else four times it.
    static float agentSpeed(float templateSpeed);
    // The timer label for `remaintime` seconds: "4:59", "1:05", "0:00".
    static std::string timeText(int remaintime);

    // ---- operations ----
    // The opening sequence is over: the muffled opening, the dialogue, then the hold.
    void startcutScene();
    // Grass and trees by the saved quality; again whenever settings are saved in the mission.
    void updateSettings();
    // An enemy died and its corpse was removed.
    void decCount();
    // The scene released `n` enemies of its own that will raise the zombie-died event.
    void countIn(int n) { count += n; }
    // One spawn: the copy at `at`, counted in; null when the template is missing.
    GameObject* spawnZombie(Vec3 at);
    bool isBehindPlayer(Vec3 point) const;

    // ---- engine callbacks ----
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void setUpMusic();
    Sequence opening();
    Sequence spawner();
    Sequence timer();
    void win();

    EventHub<>::ListenerId dieId_ = 0;
    bool started_ = false;
};

}  // namespace ob::game
