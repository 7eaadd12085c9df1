/*
 * Runs the forest hold from set-up to win. awake reads the difficulty and the survival flag, and
 * startcutScene later launches the opening, which starts the spawner and, outside survival, the
 * timer that ends in win. These run as sequences side by side and meet in a few fields:
 * spawnZombie raises `count`, the zombie-died event lowers it, and the spawner reads it before
 * each new copy. The timer alone moves `remaintime`. Most scene references may be null, and the
 * step that needs one is then skipped.
 */
#include "game/missions/forest/ForestController.h"

#include "game/enemies/ZombieNormal.h"
#include "game/missions/base/SpawnAreas.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/records/ZombieRecord.h"
#include "game/stage/BGMPlayer.h"
#include "game/weapons/GunInventory.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Timeline.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {

constexpr const char* kTag = "ForestController";
constexpr double kMuffledSeconds = 8;  // the opening's muffled seconds before the dialogue
constexpr double kAfterMessage = 2;
constexpr int kGapMin = 2, kGapMax = 4;  // whole seconds between spawns
constexpr double kTick = 1;

void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

ForestController::ForestController() {
    // A default that the scene can replace; a copy without a ZombieNormal keeps the health it was
    // made with.
    setZombieHealth = [](GameObject& copy, int health) {
        if (auto* zombie = copy.getComponent<ZombieNormal>()) zombie->health = health;
    };
}

// ---- the mission's numbers ----

float ForestController::agentSpeed(float templateSpeed) {
    // 0.5 gives 3, 1 gives 4 and 1.5 gives 6.
    return templateSpeed < 1 ? 3 : 4 * templateSpeed;
}

std::string ForestController::timeText(int remaintime) {
    int seconds = remaintime % 60;
    return std::to_string(remaintime / 60) + ":" + (seconds < 10 ? "0" : "") +
           std::to_string(seconds);
}

// ---- set-up ----

void ForestController::awake() {
    const save::SaveStore& store = save::store();
    init = difficultyRules(store.load<Difficulty>(keys::difficulty)).baseHealth;
    survival = store.load<bool>(keys::survival);
    player = engine().findWithTag("Player");
    if (player)
        plms = player->getComponent<PlayerMovementScript>();
    else
        log::warning(kTag, "No player in the scene.");
    if (survival) {
        setActive(heli, false);
        setActive(cam, false);
        if (timecounter) timecounter->gameObject().setActive(false);
        setActive(blck, true);
    }
    setUpMusic();
    updateSettings();
}

void ForestController::setUpMusic() {
    BGMPlayer* music = BGMPlayer::thisone.get();
    // Volume and clip go in before checkBGM runs, which is called even when there is no player to
    // set up.
    if (music && music->thisAud) {
        music->thisAud->setVolume(kMusicVolume);
        music->thisAud->setClip(bgm);
    }
    BGMPlayer::checkBGM();
}

void ForestController::updateSettings() {
    const int quality = save::store().load<settings>(keys::setting).quality;
    // The trees are matched to the grass by index, so without grass they are left as they are too.
    if (!grass) return;
    Transform& patches = grass->transform();
    Transform* woods = trees ? &trees->transform() : nullptr;
    // Trees beyond the number of grass patches are left alone.
    for (std::size_t i = 0; i < patches.childCount(); ++i) {
        // With eight patches, quality 0 switches off 0, 2, 4 and 6, and quality 1 switches off 0
        // and 4. A quality outside 0 to 3 changes nothing.
        bool off = (quality == 0 && i % 2 == 0) || (quality == 1 && i % 4 == 0);
        bool on = quality == 2 || quality == 3;
        if (!off && !on) continue;  // quality 0 and 1 switch nothing back on
        patches.child(i).gameObject().setActive(on);
        if (woods && i < woods->childCount()) woods->child(i).gameObject().setActive(on);
    }
}

void ForestController::onEnable() {
    // The listener holds a bare `this`, so onDisable has to remove it by the id kept here.
    dieId_ = ZombieRecord::_zombiedie.add([this] { decCount(); });
}

void ForestController::onDisable() {
    ZombieRecord::_zombiedie.remove(dieId_);
}

void ForestController::decCount() {
    // Each event takes one off with no floor at zero, so an enemy that was never counted in would
    // let the spawner go past its limit.
    --count;
}

// ---- the run ----

void ForestController::startcutScene() {
    // Both modes reach here from the opening; the run starts once.
    if (started_) return;
    started_ = true;
    startSequence("opening", opening());
}

Sequence ForestController::opening() {
    AudioMixer* mixer = plms ? plms->mainaudiomixer : nullptr;
    if (mixer) mixer->setFloat("Pitch", kMuffledHz);
    co_await wait(kMuffledSeconds);
    setActive(message, true);  // pauses the game until confirmed
    co_await wait(kAfterMessage);
    if (mixer) mixer->setFloat("Pitch", kOpenHz);
    holding = true;
    startSequence("spawner", spawner());
    // Survival has no timer: it spawns until the player dies.
    if (!survival) startSequence("timer", timer());
}

Sequence ForestController::spawner() {
    if (instpoints.empty() || zombies.empty()) {
        log::warning(kTag, "No spawn point or zombie template: the forest stays empty.");
        co_return;
    }
    for (;;) {
        // The upper end of the integer range is left out, hence the + 1: the gap is 2, 3 or 4
        // seconds.
        co_await wait(Random::range(kGapMin, kGapMax + 1));
        // A count of 50 still spawns the 51st; at 51 the turn is skipped and the loop waits out
        // another gap.
        if (count > kAliveLimit) continue;
        Vec3 at;
        for (;;) {
            const Ref<GameObject>& point =
                instpoints[Random::range(0, static_cast<int>(instpoints.size()))];
            // `at` is assigned inside the test, so the spot that passed is the one used below; a
            // null point fails before it is read.
            if (point && isBehindPlayer(at = point->transform().position())) break;
            // Yields for a frame between tries. With no point behind the player the loop would
            // otherwise spin without ever handing control back.
            co_await endOfFrame();
        }
        spawnZombie(at);
    }
}

bool ForestController::isBehindPlayer(Vec3 point) const {
    return isBehind(player.get(), point);
}

GameObject* ForestController::spawnZombie(Vec3 at) {
    if (zombies.empty()) return nullptr;
    const std::string& name = zombies[Random::range(0, static_cast<int>(zombies.size()))];
    GameObject* copy = engine().instantiate(name, at, kIdentity, zombieHolder.get());
    // Only a real copy counts: a ghost would never leave the count.
    if (!copy) return nullptr;
    // The top is left out here as well: a base of 100 gives 100 to 119.
    if (setZombieHealth) setZombieHealth(*copy, Random::range(init, init + kHealthSpread));
    if (auto* agent = copy->getComponent<NavMeshAgent>())
        agent->setSpeed(agentSpeed(agent->speed()));
    ++count;
    return copy;
}

Sequence ForestController::timer() {
    for (;;) {
        co_await wait(kTick);
        --remaintime;
        // Tested after the decrement, so "0:00" stays up for a full tick: from 300 the label
        // reaches zero after 300 waits and the win comes on the 301st.
        if (remaintime < 0) break;
        if (timecounter) timecounter->text = timeText(remaintime);
    }
    win();
}

void ForestController::win() {
    // The HUD is found through the label's root object, so the label has to hang under the same
    // root as the HUD.
    GameObject* labelRoot = timecounter ? &timecounter->gameObject().root() : nullptr;
    auto* hud = labelRoot ? labelRoot->getComponentInChildren<bl_HudDamageManager>(true) : nullptr;
    // A hold that ended in the player's death is not won when the clock runs out.
    if (hud && hud->ended()) return;
    if (hud)
        hud->gameOver(false);
    else
        log::warning(kTag, "No HUD to end the mission.");
    setActive(zombieHolder, false);
    if (player) {
        // The grade stays on screen over the ending once the player is gone.
        if (auto* volume = player->getComponentInChildren<PostProcessVolume>(true))
            volume->gameObject().setParent(nullptr, true);
        if (auto* weapons = player->getComponentInChildren<GunInventory>(true))
            setActive(weapons->currentGun, false);
        // Comes after the volume has been moved out, since switching the player off takes its
        // children with it.
        player->setActive(false);
    }
    if (auto* ending = gameObject().getComponent<Timeline>()) ending->setEnabled(true);
    raiseUnlockedLevels(save::store(), kUnlockedAfterWin);
}

}  // namespace ob::game
