/*
 * Creates, loads, repairs and updates the game's saved records through a SaveStore. The presence
 * of "gundata" divides the work: without it firstRunInit writes the whole starting set, with it
 * only the missing keys are filled in. The load functions built on recoverRecord replace an
 * unreadable record, while the restore functions overwrite a record from its default copy.
 * firstRunInit has to come before those loads, because a record missing before the first run is
 * not created by them.
 */
#include "game/records/SaveRecords.h"

#include <limits>

#include "game/records/RecordLimits.h"
#include "platform/core/Log.h"

namespace ob::game {
namespace {

constexpr std::string_view kTag = "SaveRecords";
using Status = save::LoadReport::Status;

// Since "gundata" is written first, its presence shows that a first run began, not that it
// finished.
bool afterFirstRun(const save::SaveStore& store) {
    return store.keyExists(keys::gundata);
}

// Numbers the game cannot use are clamped for this run (logged); the file keeps
// what it holds until the player saves again.
template <class T>
void clampLoaded(std::string_view key, T& value, const T& fallback) {
    // Types without a clampToLimits overload, such as GundataList, skip this block at compile
    // time, so loadClamped can serve them too.
    if constexpr (requires { clampToLimits(value, fallback); }) {
        const std::vector<std::string> notes = clampToLimits(value, fallback);
        if (notes.empty()) return;
        std::string line = "'" + std::string(key) + "' holds values out of range; using";
        for (std::size_t i = 0; i < notes.size(); ++i) line += (i ? ", " : " ") + notes[i];
        log::warning(kTag, line);
    }
}

template <class T>
std::optional<T> loadClamped(const save::SaveStore& store, std::string_view key, const T& fallback,
                             save::LoadReport* report = nullptr) {
    std::optional<T> v = store.tryLoad<T>(key, report);
    if (v) clampLoaded(key, *v, fallback);
    return v;
}

// A readable record is returned and nothing is written. An unreadable one, or one missing after
// the first run, is replaced by the record under copyKey, or by builtIn when that cannot be read
// either, and saved back under key.
template <class T>
std::optional<T> recoverRecord(const save::SaveStore& store, std::string_view key,
                               std::string_view copyKey, const T& builtIn) {
    save::LoadReport report;
    std::optional<T> v = loadClamped(store, key, builtIn, &report);
    if (v) return v;
    // For "gundata" itself a missing key also means no first run, so a missing weapon list yields
    // nullopt and only an unreadable one is rebuilt.
    if (report.status == Status::missing && !afterFirstRun(store)) return std::nullopt;
    T value = builtIn;
    if (!copyKey.empty()) {
        if (std::optional<T> copy = loadClamped(store, copyKey, builtIn)) value = *copy;
    }
    log::warning(kTag, "recreated the first-run value of '" + std::string(key) + "'");
    store.save(key, value);
    return value;
}

// The record under key is overwritten without being read, so the player's current values are
// replaced whatever their state.
template <class T>
T restoreFrom(const save::SaveStore& store, std::string_view key, std::string_view copyKey,
              const T& builtIn) {
    std::optional<T> copy = loadClamped(store, copyKey, builtIn);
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

namespace {

// The nine keys of a first run, in the order they are written ("gundata", the
// first-run marker, first).
constexpr std::string_view kFirstRunKeys[] = {
    keys::gundata,  keys::gold,        keys::diamonds,       keys::setting, keys::defsetting,
    keys::controls, keys::defcontrols, keys::unlockedlevels, keys::ads,
};

// Saves one key of the first run with its first-run value.
bool saveFirstRunValue(const save::SaveStore& store, std::string_view key,
                       const MenuDefaults& defaults) {
    if (key == keys::gundata) return store.save(key, defaults.weapons);
    if (key == keys::gold) return store.save(key, 100);
    if (key == keys::diamonds) return store.save(key, 10);
    if (key == keys::setting || key == keys::defsetting) return store.save(key, defaults.setting);
    if (key == keys::controls || key == keys::defcontrols) return store.save(key, defaults.layout);
    if (key == keys::unlockedlevels) return store.save(key, 0);
    // A key not matched above ends here and is saved as true, so a new entry in kFirstRunKeys of
    // another type or value needs its own branch.
    return store.save(key, true);  // "ads"
}

// A first run cut short (a crash, a power cut, a full disk) leaves "gundata" without
// the keys saved after it. Creates exactly the missing ones with their first-run
// values; a key that exists, readable or not, is never touched here.
std::vector<std::string> completeFirstRun(const save::SaveStore& store,
                                          const MenuDefaults& defaults) {
    std::vector<std::string> created;
    // A key is listed only if its save succeeded; one that failed is not reported as created.
    for (std::string_view key : kFirstRunKeys)
        if (!store.keyExists(key) && saveFirstRunValue(store, key, defaults))
            created.emplace_back(key);
    if (!created.empty()) {
        std::string names;
        for (const std::string& k : created) names += (names.empty() ? "'" : ", '") + k + "'";
        log::warning(kTag, "the first run was cut short; created its missing keys " + names);
    }
    return created;
}

}  // namespace

FirstRunResult writeFirstRunRecords(const save::SaveStore& store, const MenuDefaults& defaults) {
    FirstRunResult r;
    if (!store.keyExists(keys::gundata)) {
        r.firstRun = true;
        for (std::string_view key : kFirstRunKeys) saveFirstRunValue(store, key, defaults);
        r.showDifficultyChooser = true;
    } else {
        r.completedKeys = completeFirstRun(store, defaults);
        // Completing the first run completes its step, which ends with the chooser.
        r.showDifficultyChooser = !r.completedKeys.empty();
    }
    // Difficulty is outside kFirstRunKeys: a save lacking only this key gets med without asking
    // for the chooser.
    if (!store.keyExists(keys::difficulty)) {
        store.save(keys::difficulty, Difficulty::med);
        r.createdDifficulty = true;
    }
    return r;
}

save::Config gameSaveConfig() {
    save::Config c = save::defaultConfig();
    c.writeBehind = true;
    return c;
}

FirstRunResult firstRunInit(const save::SaveStore& store, const MenuDefaults& defaults) {
    FirstRunResult r = writeFirstRunRecords(store, defaults);
    // Runs after the records are written so that "setting" normally exists; the menu's defaults
    // cover the case where neither it nor "gundata" could be stored.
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

// Unlike recoverRecord, this writes nothing back: an unreadable record stays in the store and the
// built-in extras apply to this load.
controlsExtra loadControlsExtra(const save::SaveStore& store) {
    const controlsExtra builtIn;
    if (!store.keyExists(keys::controlsextra)) return builtIn;  // never saved: nothing to say
    save::LoadReport report;
    std::optional<controlsExtra> v = loadClamped(store, keys::controlsextra, builtIn, &report);
    if (!v && report.status != Status::missing)
        log::warning(kTag, "unreadable 'controlsextra'; the layout's extras are off");
    return v.value_or(builtIn);
}

// Adds in long long so the sum cannot overflow, then pins it to the int range: 2147483600 plus 100
// is stored as 2147483647. A negative delta can take the total below zero.
int addToKey(const save::SaveStore& store, std::string_view key, int delta) {
    long long v = static_cast<long long>(store.load<int>(key)) + delta;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
    store.save(key, static_cast<int>(v));
    return static_cast<int>(v);
}

// The stored level is not lowered here: with 3 stored, a call with 2 writes nothing and returns 3.
int raiseUnlockedLevels(const save::SaveStore& store, int level) {
    const int stored = store.load<int>(keys::unlockedlevels);
    if (stored >= level) return stored;
    store.save(keys::unlockedlevels, level);
    return level;
}

// The value passed in by visitKeyType selects the type and receives the parsed result, which is
// then dropped; nothing is saved.
bool validateKeyValue(const KeyInfo& key, const save::Element& root, std::string& why) {
    return visitKeyType(key.type, [&](auto value) { return save::fromElement(root, value, why); });
}

bool saveKeyValue(const save::SaveStore& store, const KeyInfo& key, const save::Element& root,
                  std::string& why) {
    return visitKeyType(key.type, [&](auto value) {
        // Parsing comes before saving, so a rejected element leaves the stored key as it was.
        // clampToLimits is not applied here; that happens when the record is loaded.
        if (!save::fromElement(root, value, why)) return false;
        if (!store.save(key.key, value)) {
            why = "cannot write the key: " + store.lastWriteError();
            return false;
        }
        return true;
    });
}

}  // namespace ob::game
