#pragma once
// The save-store operations the game's screens call: first-run
// initialisation, restoring defaults, loading the records with recovery, and the
// read-modify-write of counters.
//
// All take the store explicitly; in the game that is ob::save::store().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/Defaults.h"
#include "game/records/SaveKeys.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

struct FirstRunResult {
    settings current;                    // the loaded "setting": the menu's current settings
    bool firstRun = false;               // "gundata" was missing: the nine keys were written
    bool showDifficultyChooser = false;  // a first run, or one completed now
    bool createdDifficulty = false;      // "difficulty" was missing and is now med
    // Keys of step 2 that an earlier first run, cut short after "gundata", had left
    // missing and that were created now with their first-run values.
    std::vector<std::string> completedKeys;
};

// The store as the game configures it: the package's default form, saving off the
// frame's thread (a save keeps the value at once; its file is written behind).
save::Config gameSaveConfig();

// Steps 2 to 5 of the first-run initialisation. Step 1 (time scale 1) is the main
// menu's own, done just before. Only a missing "gundata" marks a first run, and a
// first run overwrites all nine keys of step 2. When "gundata" exists, any other key
// of step 2 still missing is created with its first-run value (a first run cut short
// is completed; keys that exist are never touched).
FirstRunResult firstRunInit(const save::SaveStore& store, const MenuDefaults& defaults = {});

// Steps 2 and 3 alone: the first-run keys and "difficulty" when they are missing,
// without touching "survival" (`current` is left at its default). A mission started
// without the menu (a developer's or the bot's direct start) writes them so that it
// plays on the records a player would have.
FirstRunResult writeFirstRunRecords(const save::SaveStore& store,
                                    const MenuDefaults& defaults = {});

// setting <- the stored "defsetting"; controls <- the stored "defcontrols" (the first
// run's copies, not today's defaults). When the copy is unreadable or missing, the
// built-in default is used and a warning logged. Returns the value now saved.
settings restoreSettings(const save::SaveStore& store);
controls restoreControls(const save::SaveStore& store);

// The records, with recovery: when "gundata", "setting" or "controls" is missing or
// unreadable after the first run (that is, while "gundata" exists or was unreadable),
// its first-run value is saved again and returned ("setting" and "controls" from their
// stored default copies when those read). Before the first run a missing record is
// nullopt. The bad file itself stays as KEY.corrupt (the store's doing).
std::optional<GundataList> loadGundata(const save::SaveStore& store,
                                       const MenuDefaults& defaults = {});
std::optional<settings> loadSettings(const save::SaveStore& store,
                                     const MenuDefaults& defaults = {});
std::optional<controls> loadControls(const save::SaveStore& store,
                                     const MenuDefaults& defaults = {});

// "controlsextra", or its defaults when it was never saved (a layout from before
// it existed loads as it was) or does not read (logged; the bad file is kept).
controlsExtra loadControlsExtra(const save::SaveStore& store);

// key <- load key + delta, saved at once (currencies: "gold", "diamonds"). Saturates at
// the int range. Returns the saved value.
int addToKey(const save::SaveStore& store, std::string_view key, int delta);

// "unlockedlevels" <- level when the stored value is smaller; never lowers it.
// Returns the value now stored.
int raiseUnlockedLevels(const save::SaveStore& store, int level);

// The save tool's typed access to any key of the table: reads the tree as the key's
// type and saves it (normalised); false with a reason when it is not of that type.
bool validateKeyValue(const KeyInfo& key, const save::Element& root, std::string& why);
bool saveKeyValue(const save::SaveStore& store, const KeyInfo& key, const save::Element& root,
                  std::string& why);

}  // namespace ob::game
