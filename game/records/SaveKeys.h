#pragma once
// The key table of the save store and the one preference key.
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "game/records/Difficulty.h"
#include "game/records/Gundata.h"
#include "game/records/controls.h"
#include "game/records/controlsExtra.h"
#include "game/records/settings.h"

namespace ob::game {

namespace keys {
inline constexpr std::string_view gundata = "gundata";
inline constexpr std::string_view gold = "gold";
inline constexpr std::string_view diamonds = "diamonds";
inline constexpr std::string_view setting = "setting";
inline constexpr std::string_view defsetting = "defsetting";
inline constexpr std::string_view controls = "controls";
inline constexpr std::string_view defcontrols = "defcontrols";
// The layout's settings beyond "controls" (snap, left hand, gyro); absent until first saved.
inline constexpr std::string_view controlsextra = "controlsextra";
inline constexpr std::string_view unlockedlevels = "unlockedlevels";
inline constexpr std::string_view ads = "ads";
inline constexpr std::string_view difficulty = "difficulty";
inline constexpr std::string_view survival = "survival";
inline constexpr std::string_view damn = "damn";
// Preference store (ob::Prefs), not the save store: scene index of the chosen mission.
inline constexpr std::string_view curlvl = "curlvl";
}  // namespace keys

enum class KeyType {
    gundataList,
    integer,
    boolean,
    settingsRecord,
    controlsRecord,
    controlsExtraRecord,
    difficulty
};

struct KeyInfo {
    std::string_view key;
    KeyType type;
    bool firstRun;  // written by step 2 of the first-run initialisation
};

// Every save-store key, in the order of the game's key table.
inline constexpr std::array<KeyInfo, 13> keyTable{{
    {keys::gundata, KeyType::gundataList, true},
    {keys::gold, KeyType::integer, true},
    {keys::diamonds, KeyType::integer, true},
    {keys::setting, KeyType::settingsRecord, true},
    {keys::defsetting, KeyType::settingsRecord, true},
    {keys::controls, KeyType::controlsRecord, true},
    {keys::defcontrols, KeyType::controlsRecord, true},
    {keys::unlockedlevels, KeyType::integer, true},
    {keys::ads, KeyType::boolean, true},
    {keys::difficulty, KeyType::difficulty, false},
    {keys::survival, KeyType::boolean, false},
    {keys::damn, KeyType::integer, false},
    {keys::controlsextra, KeyType::controlsExtraRecord, false},
}};

// The key's entry, or nullptr for a key the game does not use.
constexpr const KeyInfo* findKey(std::string_view key) {
    for (const KeyInfo& k : keyTable)
        if (k.key == key) return &k;
    return nullptr;
}

// Calls fn(T{}) with a value of the C++ type stored under keys of this type.
template <class Fn>
decltype(auto) visitKeyType(KeyType type, Fn&& fn) {
    switch (type) {
        case KeyType::gundataList:
            return fn(GundataList{});
        case KeyType::integer:
            return fn(int{});
        case KeyType::boolean:
            return fn(bool{});
        case KeyType::settingsRecord:
            return fn(settings{});
        case KeyType::controlsRecord:
            return fn(controls{});
        case KeyType::controlsExtraRecord:
            return fn(controlsExtra{});
        case KeyType::difficulty:
            return fn(Difficulty{});
    }
    return fn(int{});
}

}  // namespace ob::game
