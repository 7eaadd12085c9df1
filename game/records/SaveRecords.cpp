#include "game/records/SaveRecords.h"

#include <limits>

#include "platform/core/Log.h"

namespace ob::game {
namespace {

constexpr std::string_view kTag = "SaveRecords";
using Status = save::LoadReport::Status;

bool afterFirstRun(const save::SaveStore& store) {
    return store.keyExists(keys::gundata);
}

template <class T>
std::optional<T> recoverRecord(const save::SaveStore& store, std::string_view key,
                               std::string_view copyKey, const T& builtIn) {
    save::LoadReport report;
    std::optional<T> v = store.tryLoad<T>(key, &report);
    if (v) return v;
    if (report.status == Status::missing && !afterFirstRun(store)) return std::nullopt;
    T value = builtIn;
    if (!copyKey.empty()) {
        if (std::optional<T> copy = store.tryLoad<T>(copyKey)) value = *copy;
    }
    log::warning(kTag, "recreated the first-run value of '" + std::string(key) + "'");
    store.save(key, value);
    return value;
}

template <class T>
T restoreFrom(const save::SaveStore& store, std::string_view key, std::string_view copyKey,
              const T& builtIn) {
    std::optional<T> copy = store.tryLoad<T>(copyKey);
    if (!copy)
        log::warning(kTag,
                     "no readable '" + std::string(copyKey) + "'; restoring the built-in defaults");
    T value = copy.value_or(builtIn);
    store.save(key, value);
    return value;
}

}  // namespace

const Gundata* findGundata(const GundataList& list, std::string_view objectName) {
    for (const Gundata& g : list)
        if (objectName == "NewGun_" + g.gunname + "(Clone)") return &g;
    return nullptr;
}

Gundata* findGundata(GundataList& list, std::string_view objectName) {
    return const_cast<Gundata*>(findGundata(static_cast<const GundataList&>(list), objectName));
}

FirstRunResult writeFirstRunRecords(const save::SaveStore& store, const MenuDefaults& defaults) {
    FirstRunResult r;
    if (!store.keyExists(keys::gundata)) {
        r.firstRun = true;
        store.save(keys::gundata, defaults.weapons);
        store.save(keys::gold, 100);
        store.save(keys::diamonds, 10);
        store.save(keys::setting, defaults.setting);
        store.save(keys::defsetting, defaults.setting);
        store.save(keys::controls, defaults.layout);
        store.save(keys::defcontrols, defaults.layout);
        store.save(keys::unlockedlevels, 0);
        store.save(keys::ads, true);
        r.showDifficultyChooser = true;
    }
    if (!store.keyExists(keys::difficulty)) {
        store.save(keys::difficulty, Difficulty::med);
        r.createdDifficulty = true;
    }
    return r;
}

FirstRunResult firstRunInit(const save::SaveStore& store, const MenuDefaults& defaults) {
    FirstRunResult r = writeFirstRunRecords(store, defaults);
    r.current = loadSettings(store, defaults).value_or(defaults.setting);
    store.save(keys::survival, false);
    return r;
}

settings restoreSettings(const save::SaveStore& store) {
    return restoreFrom(store, keys::setting, keys::defsetting, defaultSettings());
}

controls restoreControls(const save::SaveStore& store) {
    return restoreFrom(store, keys::controls, keys::defcontrols, defaultControls());
}

std::optional<GundataList> loadGundata(const save::SaveStore& store, const MenuDefaults& defaults) {
    return recoverRecord(store, keys::gundata, {}, defaults.weapons);
}

std::optional<settings> loadSettings(const save::SaveStore& store, const MenuDefaults& defaults) {
    return recoverRecord(store, keys::setting, keys::defsetting, defaults.setting);
}

std::optional<controls> loadControls(const save::SaveStore& store, const MenuDefaults& defaults) {
    return recoverRecord(store, keys::controls, keys::defcontrols, defaults.layout);
}

int addToKey(const save::SaveStore& store, std::string_view key, int delta) {
    long long v = static_cast<long long>(store.load<int>(key)) + delta;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
    store.save(key, static_cast<int>(v));
    return static_cast<int>(v);
}

int raiseUnlockedLevels(const save::SaveStore& store, int level) {
    const int stored = store.load<int>(keys::unlockedlevels);
    if (stored >= level) return stored;
    store.save(keys::unlockedlevels, level);
    return level;
}

bool validateKeyValue(const KeyInfo& key, const save::Element& root, std::string& why) {
    return visitKeyType(key.type, [&](auto value) { return save::fromElement(root, value, why); });
}

bool saveKeyValue(const save::SaveStore& store, const KeyInfo& key, const save::Element& root,
                  std::string& why) {
    return visitKeyType(key.type, [&](auto value) {
        if (!save::fromElement(root, value, why)) return false;
        if (!store.save(key.key, value)) {
            why = "cannot write the key";
            return false;
        }
        return true;
    });
}

}  // namespace ob::game
