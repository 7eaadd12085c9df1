/*
 * Runs the mission as a loop between a timed spawner and the zombie-died event. Set-up reads
 * difficulty and mode, opens area 0 and places one zombie; the spawner then adds copies until the
 * wave's quota is met. Each death lowers the living count, and the one that empties a fully
 * spawned wave starts the advance sequence for the mode. That sequence holds spawning through
 * caninst, raises curlevel, and resets the counters the spawner reads. The two sides meet only in
 * these shared counters, so each spawn must be counted once and each death reported once.
 */
#include "game/missions/nightcity/nightcityController.h"

#include <algorithm>

#include "game/enemies/ZombieNormal.h"
#include "game/missions/nightcity/thunderStormController.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/records/ZombieRecord.h"
#include "game/stage/BGMPlayer.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Timeline.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "nightcityController";
constexpr double kEarlyWaveGap = 3.0;  // seconds between spawns in waves 1 and 2
constexpr double kLateWaveGap = 1.5;
constexpr double kMessageDelay = 2.0;
constexpr double kAfterMessage = 0.2;
constexpr double kLabelDelay = 1.0;
constexpr double kLabelAnimation = 1.2;
constexpr double kWaveBreak = 3.0;
constexpr double kCutscene = 8.0;

}  // namespace

nightcityController::nightcityController() {
    setZombieHealth = [](GameObject& copy, int health) {
        if (auto* zombie = copy.getComponent<ZombieNormal>()) zombie->health = health;
    };
    setZombieAggressive = [](GameObject& copy) {
        auto* zombie = copy.getComponent<ZombieNormal>();
        if (zombie) zombie->agressive = true;
        return zombie != nullptr;
    };
}

// ---- the mission's numbers ----

int nightcityController::baseHealth(int difficulty) {
    return difficultyRules(static_cast<Difficulty>(difficulty)).baseHealth;
}

// On medium (init 70) in wave 3, r is 0 to 2, so health runs from 85 to 87.
int nightcityController::storyHealth(int init, int level, int r) {
    return init + 5 * level + r;
}

// The bonus steps up at waves 6 and 11: wave 5 gives at most 40 + 5 + 4 + 10 = 59, wave 6 at least
// 40 + 6 + 0 + 25 = 71.
int nightcityController::survivalHealth(int level, int r) {
    int bonus = level <= 5 ? 10 : level <= 10 ? 25 : 50;
    return 40 + level + r + bonus;
}

int nightcityController::waveSize(int level) {
    return level <= 1 ? 19 : level + 20;
}

bool nightcityController::isCrawlerWave(bool survival, int level) {
    return survival ? level % kSurvivalStormEvery == 0 : level == kCrawlerWave;
}

std::string nightcityController::labelText(bool survival, int level, bool atSetUp) {
    if (survival || atSetUp) return "Wave " + std::to_string(level);
    return std::to_string(level);
}

// ---- set-up ----

void nightcityController::awake() {
    setUp();
    if (!enabled()) {
        engine().destroy(*this);
        return;
    }
    startSequence(spawnerName(), spawner());
}

void nightcityController::setUp() {
    // The label can be written before the survival flag is loaded, because the set-up text is the
    // same in both modes.
    showLabel(true);
    const save::SaveStore& store = save::store();
    init = baseHealth(static_cast<int>(store.load<Difficulty>(keys::difficulty)));
    survival = store.load<bool>(keys::survival);
    player = engine().findWithTag("Player");
    if (!player) log::warning(kTag, "No player in the scene.");
    setUpMusic();
    // The flags match the spawn areas index for index; unlockarea checks its bounds against this
    // size.
    areaunlocked.assign(instentaitepos.size(), false);
    if (!areaunlocked.empty()) areaunlocked[0] = true;
    spawnFirstZombie();
}

void nightcityController::setUpMusic() {
    BGMPlayer* music = BGMPlayer::thisone.get();
    if (music && music->thisAud) {
        music->thisAud->setVolume(kMusicVolume);
        music->thisAud->setClip(backgroundsound);
    }
    BGMPlayer::checkBGM();
}

// This zombie bypasses the health formulas and the point picker, but it counts towards wave 1, so
// the spawner supplies only 18 of the 19.
void nightcityController::spawnFirstZombie() {
    if (instentaitepos.empty() || instentaitepos[0].instposs.empty() || normieZombies.empty()) {
        log::warning(kTag, "No spawn point or zombie template for the first zombie.");
        return;
    }
    int r = Random::range(0, std::min<int>(2, static_cast<int>(normieZombies.size())));
    const auto& points = instentaitepos[0].instposs;
    const Ref<GameObject>& point = points[Random::range(0, static_cast<int>(points.size()))];
    if (!point) return;
    if (spawnCopy(normieZombies[r], point->transform().position(), kSetUpZombieHealth)) {
        ++curalivezombies;
        ++zombieinstThislevel;
    }
}

// The listeners capture this object, so their ids are kept for onDisable to remove; left
// registered, they would call into a destroyed controller.
void nightcityController::onEnable() {
    dieId_ = ZombieRecord::_zombiedie.add([this] { diezombie(); });
    unlockId_ = ZombieRecord::Unlockarea.add([this](int area) { unlockarea(area); });
}

void nightcityController::onDisable() {
    ZombieRecord::_zombiedie.remove(dieId_);
    ZombieRecord::Unlockarea.remove(unlockId_);
}

void nightcityController::start() {
    startSequence("opening", opening());
}

Sequence nightcityController::opening() {
    co_await wait(kMessageDelay);
    if (message) message->setActive(true);  // pauses the game until confirmed
    // This wait is game time too, so it cannot run out while the message holds the game, and the
    // jingle follows the dialogue.
    co_await wait(kAfterMessage);
    playJingle(lvlStart);
}

// ---- spawning ----

Sequence nightcityController::spawner() {
    for (;;) {
        // The gap is chosen afresh on each round, so the shorter one takes over from wave 3
        // without restarting the sequence.
        co_await wait(curlevel < 3 ? kEarlyWaveGap : kLateWaveGap);
        // The loop keeps turning once the quota is met, which is what gives the last-zombie rule
        // its regular check.
        if (!caninst || zombieinstThislevel >= curlevelzombies) {
            applyLastZombieRule();
            continue;
        }
        Vec3 at;
        // When no point qualifies, the search repeats every frame instead of costing another full
        // gap.
        while (!pickPointBehind(instentaitepos, areaunlocked, player.get(), at))
            co_await endOfFrame();
        spawnZombie(at);
    }
}

void nightcityController::applyLastZombieRule() {
    // Applies only when the whole quota has spawned and one zombie is left, so a lull in mid-wave
    // does not trigger it.
    if (zombieinstThislevel != curlevelzombies || curalivezombies != 1 ||
        isCrawlerWave(survival, curlevel))
        return;
    GameObject* straggler = engine().findWithTag("Zombie");
    if (straggler && setZombieAggressive) setZombieAggressive(*straggler);
}

int nightcityController::returnUnlockedRandom() const {
    return randomOpenArea(areaunlocked);
}

// maxzombies grows by one per advance while templates remain: with six, wave 1 draws from indexes
// 0 to 3 and wave 3 from all six. The list must not be empty.
int nightcityController::pickNormieIndex() const {
    // Never past the list, even when the scene gives fewer templates than maxzombies.
    int eligible = std::min(maxzombies, static_cast<int>(normieZombies.size()));
    return Random::range(0, eligible);
}

void nightcityController::spawnZombie(Vec3 at) {
    int r = Random::range(0, curlevel);
    bool crawlers = isCrawlerWave(survival, curlevel);
    std::string templateName;
    if (crawlers) {
        templateName = crawler;
    } else if (!normieZombies.empty()) {
        templateName = normieZombies[pickNormieIndex()];
    }
    int health = survival ? survivalHealth(curlevel, r) : storyHealth(init, curlevel, r);
    // Only a real copy counts: a ghost would hold the wave open forever.
    if (templateName.empty() || !spawnCopy(templateName, at, health)) return;
    ++curalivezombies;
    ++zombieinstThislevel;
}

GameObject* nightcityController::spawnCopy(const std::string& templateName, Vec3 at, int health) {
    GameObject* copy = engine().instantiate(templateName, at, kIdentity);
    if (copy && setZombieHealth) setZombieHealth(*copy, health);
    return copy;
}

// ---- events ----

void nightcityController::diezombie() {
    --curalivezombies;
    // Both conditions matter: the player can kill everything alive between two spawns, and that
    // must not end the wave.
    if (curalivezombies == 0 && zombieinstThislevel == curlevelzombies)
        startSequence(survival ? "nextlvlsur" : "nextlvl", survival ? nextlvlsur() : nextlvl());
}

void nightcityController::unlockarea(int i) {
    if (i < 0 || i >= static_cast<int>(areaunlocked.size())) {
        log::warning(kTag, "No spawn area " + std::to_string(i) + " to unlock.");
        return;
    }
    areaunlocked[i] = true;
}

// ---- wave advances ----

Sequence nightcityController::advanceLabel() {
    // The old number swells first and the new one replaces it when the clip's time is up. The
    // three waits add 1 + 1.2 + 3 = 5.2 seconds before the caller goes on.
    co_await wait(kLabelDelay);
    if (lvlText)
        if (auto* animation = lvlText->gameObject().getComponent<Animation>()) animation->play();
    co_await wait(kLabelAnimation);
    showLabel(false);
    playJingle(lvlStart);
    co_await wait(kWaveBreak);
}

Sequence nightcityController::nextlvl() {
    caninst = false;
    ++curlevel;
    if (curlevel > kStoryWaves) {
        win();
        co_return;
    }
    co_await advanceLabel();
    if (curlevel == kBossWave) {
        if (cutscene) cutscene->play();
        co_await wait(kCutscene);
    }
    if (maxzombies < static_cast<int>(normieZombies.size())) ++maxzombies;
    // From here to the end nothing waits, so the spawner resumes only after the counters are
    // complete, including the boss wave's overrides.
    caninst = true;
    zombieinstThislevel = 0;
    curlevelzombies = waveSize(curlevel);
    if (curlevel == kCrawlerWave) {
        spawnStorm();
        playJingle(sideboss);
    }
    if (curlevel == kBossWave) {
        spawnStorm();
        curalivezombies = 1;  // the boss the cutscene brings in
        zombieinstThislevel = kBossWaveAlreadySpawned;
        // Replaces the usual 25: the quota is 15 with 10 already counted, so the spawner adds
        // five. With the living count starting at 1, six deaths end the wave.
        curlevelzombies = curlevel + kBossWaveAlreadySpawned;
        playJingle(mainboss);
    }
    if (curlevel == kStormStopWave) stopStorm();
}

void nightcityController::win() {
    stopAllSequences();
    engine().destroy(*this);
    // The last zombie can fall after the player (to a barrel, a rocket in flight):
    // a mission that ended in a death is not won and unlocks nothing.
    if (hud && hud->ended()) return;
    if (hud)
        hud->gameOver(false);
    else
        log::warning(kTag, "No HUD to end the mission.");
    // Reached without a HUD as well, so a win still unlocks levels.
    raiseUnlockedLevels(save::store(), kUnlockedAfterWin);
}

Sequence nightcityController::nextlvlsur() {
    caninst = false;
    ++curlevel;
    co_await advanceLabel();
    if (maxzombies < static_cast<int>(normieZombies.size())) ++maxzombies;
    bool stormWave = curlevel % kSurvivalStormEvery == 0;
    if (stormWave) spawnStorm();
    zombieinstThislevel = 0;
    caninst = true;
    curlevelzombies = waveSize(curlevel);
    if (stormWave) playJingle(sideboss);
    // The storm begun for wave 7 is stopped on the advance to wave 8, that of wave 14 at wave 15,
    // and so on.
    if (curlevel >= 8 && curlevel % kSurvivalStormEvery == 1) stopStorm();
}

// ---- storm, music, label ----

void nightcityController::spawnStorm() {
    GameObject* storm = engine().instantiate(thunderstorm, kStormPosition, kIdentity);
    // A failed copy leaves curThunderstorm as it was; otherwise the new storm is remembered so
    // that stopStorm can reach it.
    if (!storm) return;
    storm->setActive(true);
    curThunderstorm = storm;
}

void nightcityController::stopStorm() {
    if (!curThunderstorm) return;
    // The fade-out sequence is started on the storm's own component, so it does not belong to this
    // controller's sequences.
    if (auto* storm = curThunderstorm->getComponent<thunderStormController>())
        storm->startSequence("stopall", storm->stopall());
}

void nightcityController::playJingle(const AudioClipPtr& clip) const {
    BGMPlayer::playAud(clip);
}

void nightcityController::showLabel(bool atSetUp) {
    if (lvlText) lvlText->text = labelText(survival, curlevel, atSetUp);
}

}  // namespace ob::game
