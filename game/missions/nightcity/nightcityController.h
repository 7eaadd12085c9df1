#pragma once
// The night city: walking zombies come in numbered waves from spawn points behind
// the player's back, each wave bigger and tougher than the last. Clearing
// obstacles opens more spawn areas; wave 3 brings a storm and a crawler horde,
// wave 5 the boss. Story mode is won after wave 5; survival (the saved "survival"
// flag) runs endless waves with a storm every seventh.
//
// A wave ends with the removal of its last corpse (the zombie-died event of
// ZombieRecord), not with the killing blow. Every wait here is game time, so an
// open dialogue message holds the whole mission.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/missions/base/SpawnAreas.h"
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

class bl_HudDamageManager;

class nightcityController : public Component {
  public:
    nightcityController();

    // ---- settings (the scene assigns them) ----
    std::vector<std::string> normieZombies;  // walking-zombie templates, at least 4
    std::string crawler;                     // the template of crawler waves
    Ref<GameObject> message;                 // the opening dialogue, inactive at start
    std::string thunderstorm;                // the storm template
    std::vector<inspos> instentaitepos;      // spawn areas; area 0 is open from the start
    Ref<ui::Text> lvlText;                   // the wave label; its Animation plays on advances
    Ref<Timeline> cutscene;                  // played once before wave 5
    Ref<bl_HudDamageManager> hud;
    AudioClipPtr lvlStart, sideboss, mainboss, backgroundsound;
    // How a spawned copy's walking zombie takes its health and its aggressive flag
    // (ZombieNormal's unless the scene binds others). setZombieAggressive answers
    // false when the object carries no walking zombie.
    std::function<void(GameObject&, int health)> setZombieHealth;
    std::function<bool(GameObject&)> setZombieAggressive;

    // ---- state ----
    int curlevel = 1;
    bool caninst = true;
    int curlevelzombies = 19;
    int maxzombies = 4;
    int curalivezombies = 0;
    int zombieinstThislevel = 0;
    int init = 0;  // story base health, from the difficulty
    bool survival = false;
    std::vector<bool> areaunlocked;
    Ref<GameObject> player;
    Ref<GameObject> curThunderstorm;

    // ---- the mission's numbers ----
    static constexpr int kStoryWaves = 5;
    static constexpr int kCrawlerWave = 3;
    static constexpr int kBossWave = 5;
    static constexpr int kStormStopWave = 4;
    static constexpr int kSurvivalStormEvery = 7;
    static constexpr int kSetUpZombieHealth = 100;
    static constexpr int kBossWaveAlreadySpawned = 10;  // counts the boss's escort as spawned
    static constexpr int kUnlockedAfterWin = 2;         // "unlockedlevels" after a story win
    static constexpr float kMusicVolume = 0.2f;
    static inline const Vec3 kStormPosition{0, 33, 0};

    // Story base health per saved difficulty: easy 40, med 70, anything else 100.
    static int baseHealth(int difficulty);
    // Health of a spawned zombie; r is the draw in 0 .. level - 1.
    static int storyHealth(int init, int level, int r);
    static int survivalHealth(int level, int r);
    // How many zombies wave `level` spawns in all (wave 1: 19, wave n: n + 20).
    static int waveSize(int level);
    static bool isCrawlerWave(bool survival, int level);
    // The label at set-up and after each advance: story shows "Wave 1" and then
    // the bare numbers, survival always "Wave n".
    static std::string labelText(bool survival, int level, bool atSetUp);

    // ---- operations ----
    void diezombie();
    void unlockarea(int i);
    // The index of one open spawn area, uniformly among the open ones; -1 when none is.
    int returnUnlockedRandom() const;

    // ---- engine callbacks ----
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

  private:
    void setUp();
    void setUpMusic();
    void spawnFirstZombie();
    Sequence opening();
    Sequence spawner();
    Sequence nextlvl();
    Sequence nextlvlsur();
    Sequence advanceLabel();
    void win();
    void applyLastZombieRule();
    void spawnZombie(Vec3 at);
    GameObject* spawnCopy(const std::string& templateName, Vec3 at, int health);
    int pickNormieIndex() const;
    void spawnStorm();
    void stopStorm();
    void playJingle(const AudioClipPtr& clip) const;
    void showLabel(bool atSetUp);
    const char* spawnerName() const { return survival ? "instzombiesur" : "instzombie"; }

    EventHub<>::ListenerId dieId_ = 0;
    EventHub<int>::ListenerId unlockId_ = 0;
};

}  // namespace ob::game
