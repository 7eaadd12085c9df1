#include "game/stage/BGMPlayer.h"

#include "game/records/SaveRecords.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"

namespace ob::game {
namespace {

constexpr float kFirstCheckSeconds = 0.3f;

}  // namespace

void BGMPlayer::awake() {
    ++no;
    // A survivor from an engine that has since shut down reads as missing: the
    // newcomer then takes over rather than leaving the game without music.
    if (no > 1 && thisone && thisone.get() != this) {
        engine().destroy(gameObject());
        return;
    }
    thisone = this;
    engine().keepAcrossLoads(gameObject());
    thisAud = gameObject().getComponent<AudioSource>();
    if (transform().childCount() > 0)
        childAud = transform().child(0).gameObject().getComponent<AudioSource>();
}

void BGMPlayer::start() {
    if (thisone.get() == this) startSequence("check", checkAfterStart());
}

Sequence BGMPlayer::checkAfterStart() {
    co_await wait(kFirstCheckSeconds);
    checkBGM();
}

void BGMPlayer::checkBGM() {
    BGMPlayer* player = thisone.get();
    if (!player) return;
    // No music set yet (the boot scene's check comes before the menu sets its music
    // and, on a first run, writes "setting"): nothing plays, so nothing to apply.
    AudioSource* music = player->thisAud.get();
    if (!music || !music->clip()) return;
    std::optional<settings> s = loadSettings(save::store());
    if (s && s->bgm != 0) {
        music->stop();
        return;
    }
    music->setLoop(true);
    if (music->isActiveAndEnabled()) music->play();
}

void BGMPlayer::playAud(const AudioClipPtr& clip) {
    if (BGMPlayer* player = thisone.get()) player->playOnce(clip);
}

void BGMPlayer::playOnce(const AudioClipPtr& clip) {
    if (childAud && clip) childAud->playOneShot(clip);
}

void addMusicPlayer(Scene& scene) {
    GameObject& player = scene.create("BGMPlayer");
    player.addComponent<AudioSource>();
    scene.create("Jingles", &player).addComponent<AudioSource>();
    player.addComponent<BGMPlayer>();
}

}  // namespace ob::game
