/*
 * Gives the clip to the shared BGMPlayer if that has an audio source, and otherwise loops it on a
 * new source here; without a clip the current music is left alone.
 */
#include "game/missions/base/MissionMusic.h"

#include "game/stage/BGMPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace ob::game {

void MissionMusic::start() {
    if (!clip) return;
    if (BGMPlayer* player = BGMPlayer::thisone.get(); player && player->thisAud) {
        player->thisAud->setClip(clip);
        player->thisAud->setVolume(volume);
        BGMPlayer::checkBGM();
        return;
    }
    auto& own = gameObject().addComponent<AudioSource>();
    own.setSpatialBlend(0);
    own.setClip(clip);
    own.setVolume(volume);
    own.setLoop(true);
    own.play();
}

}  // namespace ob::game
