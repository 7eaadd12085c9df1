#pragma once
// The HUD's weapon texts.
#include <string>
#include <string_view>

namespace ob::game {

// An ammunition count in its shortest decimal form: "5", "12", "2.5".
std::string ammoText(float count);

// The name a gun shows: its object's name without the template prefix
// "NewGun_" and the copy suffix "(Clone)" ("NewGun_AK47(Clone)" shows "AK47").
// A name without them is shown as it is.
std::string gunDisplayName(std::string_view objectName);

inline constexpr std::string_view kGunTemplatePrefix = "NewGun_";
inline constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace ob::game
