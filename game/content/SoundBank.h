#pragma once
// Every clip the game plays, synthesized at start (no audio files ship).
//
// Clips are looked up by name; numbered variants of one sound share a stem
// ("step_concrete_0" .. "step_concrete_3") and `variants(stem)` returns them all,
// for the game's clip sets. An unknown name logs once and gives a short silent
// clip, so a typo is heard as nothing rather than a crash.
//
// Names (variants in brackets):
//   guns      shot_{pistol,rifle,shotgun,sniper,smg,launcher,raygun,turret},
//             silenced_{pistol,rifle,shotgun,sniper,smg},
//             reload_{pistol,rifle,shotgun,sniper,smg}, dry_click, melee_swing,
//             aim_in, aim_out, weapon_change, shell_case
//   steps     step_{concrete,dirt,metal,wood,water,grass}_[0-3], jump, body_fall
//   enemies   zombie_groan_[0-3], zombie_scream_[0-1], zombie_attack_[0-1],
//             zombie_hurt_[0-1], zombie_death_[0-1], dog_bark_[0-1], dog_growl,
//             dog_attack_[0-1], dog_death, boss_roar, boss_hurt, boss_death,
//             boss_teleport, ghoul_scream, crab_screech_[0-2], crab_attack,
//             crab_hurt, crab_death
//   player    player_hurt_[0-2], player_death, punch_[0-1], recovered
//   impacts   hit_flesh_[0-2], hit_metal_[0-2], hit_wood_[0-1], hit_concrete_[0-1],
//             explosion
//   world     thunder_[0-2], rain_loop, wind_loop, helicopter_loop,
//             car_engine_loop, hum_loop, heartbeat_loop, door_open, machine_spin,
//             gear, drink
//   interface ui_click, ui_confirm, ui_back, pickup, purchase, no_coin,
//             message_voice, jingle_wave, jingle_sideboss, jingle_boss,
//             jingle_win, jingle_lose
//   music     music_{menu,training,nightcity,forest,carchase,helicopter,crab}
//             (20 to 40 s loops)
// Clips ending in "_loop" and the music loop seamlessly; play them with loop on.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ob::game {

class SoundBank {
  public:
    // Synthesizes every clip (a fraction of a second in a release build).
    SoundBank();
    // The bank of the process, built on first use.
    static const SoundBank& shared();

    // The clip of that name; unknown: one log line, then a 0.1 s silent clip.
    AudioClipPtr get(std::string_view name) const;
    // stem_0, stem_1, ... in order; an unknown stem logs once and gives one silent clip.
    std::vector<AudioClipPtr> variants(std::string_view stem) const;
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

  private:
    AudioClipPtr missing(std::string_view name) const;

    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    AudioClipPtr silent_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace ob::game
