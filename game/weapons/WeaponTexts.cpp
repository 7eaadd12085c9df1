/*
 * Turns ammunition counts and gun object names into HUD strings, keeping no state.
 */
#include "game/weapons/WeaponTexts.h"

#include <charconv>

namespace ob::game {

std::string ammoText(float count) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, count);
    if (ec != std::errc{}) return "0";
    return std::string(buf, end);
}

std::string gunDisplayName(std::string_view objectName) {
    // Prefix and suffix are tested separately, so "NewGun_AK47" without "(Clone)" also gives
    // "AK47".
    if (objectName.starts_with(kGunTemplatePrefix))
        objectName.remove_prefix(kGunTemplatePrefix.size());
    if (objectName.ends_with(kCloneSuffix)) objectName.remove_suffix(kCloneSuffix.size());
    return std::string(objectName);
}

}  // namespace ob::game
