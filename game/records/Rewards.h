#pragma once
// Gold amounts raised on bl_DamageDelegate::increaseCoin. The HUD counts
// every amount of at least `kill` as a kill and exactly `headshot` as a headshot.
namespace ob::game::rewards {

inline constexpr int bodyHit =
    10;  // bullet or pellet on a body, dog, boss, ghoul, crab; rocket splash on a body or dog
inline constexpr int headshot =
    20;  // bullet or pellet on a head; rocket splash on a head; a landed melee blow
inline constexpr int kill =
    100;  // a walking zombie, dog, boss, ghoul, helicopter walker or car-chase zombie dies
inline constexpr int crabKill = 200;  // the crab monster dies

constexpr bool countsAsKill(int amount) {
    return amount >= kill;
}
constexpr bool countsAsHeadshot(int amount) {
    return amount == headshot;
}

}  // namespace ob::game::rewards
