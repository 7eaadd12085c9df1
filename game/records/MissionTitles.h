#pragma once
// Each mission's name and one-line briefing, as mission select lists them and as
// the mission's title card shows them while it opens. Story entry k is the
// mission of build index 5 + k; survival runs entries 1 to 3 under their own names.
#include <array>

namespace ob::game {

struct MissionTitle {
    const char* name;
    const char* briefing;
};

inline constexpr std::array<MissionTitle, 7> kStoryTitles{{
    {"Training", "Learn to move, aim, shoot and reload before the real thing."},
    {"Night City", "Hold the streets through five waves of the dead on a stormy night."},
    {"Forest", "Survive five minutes in the forest until the helicopter can land."},
    {"Car Chase", "Man the turret while the car races to the safe zone."},
    {"Helicopter", "Clear the rooftops and get to the extraction point."},
    {"Crab Monster", "Bring down the armoured giant in the walled dock yard."},
    {"Coming Soon", "More missions are on the way."},
}};

// Entry 0 is unused: the training has no survival run.
inline constexpr std::array<MissionTitle, 4> kSurvivalTitles{{
    {"", ""},
    {"Endless Night", "Waves without end. How long can you hold the city?"},
    {"Forest Siege", "The forest never stops sending them. Stay alive."},
    {"Road Crowd", "A crowd that never thins blocks the road. Keep shooting."},
}};

// The missions that are built: entries 0 to 5 (the last story entry is a promise).
inline constexpr int kTitledMissions = 6;

// The title of mission entry `entry` in the mode (a mission without a survival run
// keeps its story title), or null for an entry that is no mission.
inline const MissionTitle* missionTitle(int entry, bool survival) {
    if (entry < 0 || entry >= kTitledMissions) return nullptr;
    const auto at = static_cast<std::size_t>(entry);
    if (survival && at < kSurvivalTitles.size() && *kSurvivalTitles[at].name)
        return &kSurvivalTitles[at];
    return &kStoryTitles[at];
}

}  // namespace ob::game
