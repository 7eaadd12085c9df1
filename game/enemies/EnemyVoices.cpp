/*
 * Fills an EnemyVoice with clips for each kind of enemy and makes the 3D sources they play on.
 * Fields a kind has no clip for keep their default, so the template builders copy just those set
 * for that kind.
 */
#include "game/enemies/EnemyVoices.h"

#include <string>

#include "game/content/SoundBank.h"
#include "platform/audio/AudioSource.h"

namespace ob::game {

namespace {
const SoundBank& bank() {
    return SoundBank::shared();
}
// Wraps `variant` round the number of clips under `stem`: variant 5 of 3 clips gives index 2. The
// stem needs at least one clip, since the count is the divisor.
AudioClipPtr pick(const char* stem, int variant) {
    std::vector<AudioClipPtr> all = bank().variants(stem);
    return all[static_cast<std::size_t>(variant) % all.size()];
}
}  // namespace

// Each stem wraps by its own count, so one variant may land on different indexes for groan and
// death. Fall and footsteps ignore it.
EnemyVoice zombieVoice(int variant) {
    EnemyVoice v;
    v.groan = pick("zombie_groan", variant);
    v.attack = pick("zombie_attack", variant);
    v.hurt = pick("zombie_hurt", variant);
    v.death = pick("zombie_death", variant);
    v.fall = bank().get("body_fall");
    v.footsteps = bank().variants("step_concrete");
    return v;
}

EnemyVoice dogVoice() {
    EnemyVoice v;
    v.groan = bank().get("dog_growl");
    v.attack = bank().get("dog_attack_0");
    v.attack2 = bank().get("dog_attack_1");
    v.hurt = bank().get("dog_bark_1");
    v.death = bank().get("dog_death");
    v.footsteps = bank().variants("step_dirt");
    return v;
}

EnemyVoice bossVoice() {
    EnemyVoice v;
    v.groan = bank().get("boss_roar");
    v.attack = bank().get("zombie_scream_1");
    v.hurt = bank().get("boss_hurt");
    v.death = bank().get("boss_death");
    v.fall = bank().get("body_fall");
    v.teleport = bank().get("boss_teleport");
    v.footsteps = bank().variants("step_concrete");
    return v;
}

AudioSource& addEnemySource(GameObject& object, float pitch, float reach) {
    auto& source = object.addComponent<AudioSource>();
    source.setSpatialBlend(1);
    source.setDistances(2, reach);
    source.setPitch(pitch);
    return source;
}

// Leaves `hurt` unset; buildGhoulTemplate doesn't read it.
EnemyVoice ghoulVoice() {
    EnemyVoice v;
    v.groan = bank().get("ghoul_scream");
    v.attack = bank().get("boss_roar");
    v.death = bank().get("boss_death");
    v.fall = bank().get("body_fall");
    v.footsteps = bank().variants("step_dirt");
    return v;
}

}  // namespace ob::game
