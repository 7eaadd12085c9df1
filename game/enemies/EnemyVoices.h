#pragma once
// Each kind's voice from the sound bank: groans, blows, pain, death, the body's
// fall and footsteps, and the 3D sources they play on.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"

namespace ob {
class AudioSource;
}

namespace ob::game {

struct EnemyVoice {
    AudioClipPtr groan, attack, attack2, hurt, death, fall, teleport;
    std::vector<AudioClipPtr> footsteps;
};

// A walking zombie's voice; `variant` picks among the bank's groans, blows, pain and death cries.
EnemyVoice zombieVoice(int variant);
EnemyVoice dogVoice();
EnemyVoice bossVoice();
// The ghoul: its scream in `groan`, a deep roar for the blow, dirt underfoot.
EnemyVoice ghoulVoice();

// A 3D source on `object` for a voice or footsteps, heard from `reach` metres
// (full volume within 2 m). `pitch` sets the voice apart per kind and copy.
AudioSource& addEnemySource(GameObject& object, float pitch, float reach = 45);

}  // namespace ob::game
