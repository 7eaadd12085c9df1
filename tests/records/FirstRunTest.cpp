// First-run initialisation, restore defaults, record recovery and counters.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "RecordsTestUtil.h"
#include "game/records/SaveRecords.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

namespace ob::game {
namespace {
namespace fs = std::filesystem;

class FirstRun : public ::testing::Test {
  protected:
    // Several tests load broken or missing records on purpose, which would fill the output with
    // log messages. TearDown turns logging back on for the tests that follow.
    void SetUp() override { log::setQuiet(true); }
    void TearDown() override { log::setQuiet(false); }
    // Returns the bytes as they lie on disk, without decoding. Comparing them reveals a rewrite
    // that comparing decoded values would miss.
    std::string raw(std::string_view key) const {
        std::string s;
        readWholeFile(t.path() / std::string(key), s);
        return s;
    }
    // Replaces the whole file behind the store's back, so no backup is made of the record being
    // damaged. The tests below depend on this to control what a backup holds.
    void corrupt(std::string_view key) const {
        std::ofstream(t.path() / std::string(key), std::ios::binary) << "\xEF\xBB\xBFgarbage";
    }
    test::TempStore t;
    const save::SaveStore& store() const { return t.store(); }
};

TEST_F(FirstRun, FreshInstallation) {
    const FirstRunResult r = firstRunInit(store());
    EXPECT_TRUE(r.firstRun);
    EXPECT_TRUE(r.showDifficultyChooser);
    EXPECT_EQ(store().load<int>(keys::gold), 100);
    EXPECT_EQ(store().load<int>(keys::diamonds), 10);
    EXPECT_EQ(store().load<int>(keys::unlockedlevels), 0);
    EXPECT_TRUE(store().load<bool>(keys::ads));
    EXPECT_EQ(store().load<Difficulty>(keys::difficulty), Difficulty::med);
    EXPECT_FALSE(store().load<bool>(keys::survival));
    EXPECT_TRUE(store().keyExists(keys::survival));
    EXPECT_EQ(store().tryLoad<settings>(keys::setting),
              store().tryLoad<settings>(keys::defsetting));
    EXPECT_EQ(store().tryLoad<controls>(keys::controls),
              store().tryLoad<controls>(keys::defcontrols));
    EXPECT_EQ(store().tryLoad<GundataList>(keys::gundata), defaultWeaponList());
    EXPECT_EQ(r.current, defaultSettings());
    // The layout's extras wait for the player's first save of the layout.
    for (const KeyInfo& k : keyTable)
        EXPECT_EQ(store().keyExists(k.key), k.key != keys::damn && k.key != keys::controlsextra)
            << k.key;
}

TEST_F(FirstRun, SecondStartOnlyResetsSurvival) {
    firstRunInit(store());
    store().save(keys::gold, 4321);
    // Stands for a session that ended in survival mode. The next start has to switch it off while
    // leaving the changed gold alone.
    store().save(keys::survival, true);
    const FirstRunResult r = firstRunInit(store());
    EXPECT_FALSE(r.firstRun);
    EXPECT_FALSE(r.showDifficultyChooser);
    EXPECT_EQ(store().load<int>(keys::gold), 4321);
    EXPECT_FALSE(store().load<bool>(keys::survival));
}

TEST_F(FirstRun, GundataWithoutDifficultyCreatesOnlyDifficulty) {
    firstRunInit(store());
    store().erase(keys::difficulty);
    std::map<std::string, std::string> before;
    // Taken after difficulty was erased, so this is the state that the next start finds.
    for (const KeyInfo& k : keyTable) before[std::string(k.key)] = raw(k.key);
    const FirstRunResult r = firstRunInit(store());
    EXPECT_FALSE(r.showDifficultyChooser);
    EXPECT_TRUE(r.createdDifficulty);
    EXPECT_EQ(store().load<Difficulty>(keys::difficulty), Difficulty::med);
    for (const KeyInfo& k : keyTable) {
        // These two are expected to change: difficulty has just been created again, and survival
        // is reset at each start. The bytes of the other keys must be identical.
        if (k.key == keys::difficulty || k.key == keys::survival) continue;
        EXPECT_EQ(raw(k.key), before[std::string(k.key)]) << k.key << " was touched";
    }
}

TEST_F(FirstRun, FirstRunOverwritesAllNineKeysButNotAnEarlierDifficulty) {
    store().save(keys::gold, 99999);
    store().save(keys::unlockedlevels, 5);
    // Having some keys already does not prevent a first run. Gold and unlocked levels are
    // overwritten, but a difficulty that exists is kept.
    store().save(keys::difficulty, Difficulty::hard);
    const FirstRunResult r = firstRunInit(store());
    EXPECT_TRUE(r.firstRun);
    EXPECT_FALSE(r.createdDifficulty);
    EXPECT_EQ(store().load<int>(keys::gold), 100);
    EXPECT_EQ(store().load<int>(keys::unlockedlevels), 0);
    EXPECT_EQ(store().load<Difficulty>(keys::difficulty), Difficulty::hard);
}

TEST_F(FirstRun, RestoreUsesTheFirstRunCopyNotTodaysDefaults) {
    // These defaults are made to differ from the built-in ones, so the result shows which of the
    // two a restore used.
    MenuDefaults v1;
    v1.setting.quality = 1;
    v1.layout.sensitivity = 0.5f;
    firstRunInit(store(), v1);
    settings edited = v1.setting;
    edited.volume = 3;
    store().save(keys::setting, edited);
    controls moved = v1.layout;
    moved.jump.position = {1, 2};
    store().save(keys::controls, moved);
    // A later version ships other defaults; restoring still gives the first run's.
    EXPECT_EQ(restoreSettings(store()), v1.setting);
    // Restoring must also write the working record, not just return the value.
    EXPECT_EQ(store().tryLoad<settings>(keys::setting), v1.setting);
    EXPECT_EQ(restoreControls(store()), v1.layout);
    EXPECT_EQ(store().tryLoad<controls>(keys::controls), v1.layout);
    // Guards the test itself: if both sets of defaults were equal, the checks above could not tell
    // the first-run copy from today's defaults.
    EXPECT_NE(v1.setting, defaultSettings());
}

TEST_F(FirstRun, CountersAndUnlocks) {
    firstRunInit(store());
    EXPECT_EQ(store().load<int>(keys::damn), 0);  // never written: shop page 0
    // Returns the new total, here 10 + 20 = 30.
    EXPECT_EQ(addToKey(store(), keys::diamonds, 20), 30);
    EXPECT_EQ(addToKey(store(), keys::gold, -150), -50);  // no floor but the shop's checks
    EXPECT_EQ(store().load<int>(keys::gold), -50);
    EXPECT_EQ(raiseUnlockedLevels(store(), 4), 4);
    // Keeps the higher of the stored and the given level, so 4 is stored here and the later 2
    // changes nothing.
    EXPECT_EQ(raiseUnlockedLevels(store(), 2), 4);  // night city won again: stays 4
    EXPECT_EQ(store().load<int>(keys::unlockedlevels), 4);
    store().save(keys::gold, 2147483600);
    // 2147483600 + 1000 does not fit in an int, so the total stops at the largest value,
    // 2147483647, instead of wrapping to a negative one.
    EXPECT_EQ(addToKey(store(), keys::gold, 1000), 2147483647);
}

TEST_F(FirstRun, UnreadableRecordsAreRecreatedAfterTheFirstRun) {
    MenuDefaults d;
    d.setting.quality = 3;
    firstRunInit(store(), d);
    // gundata: undecodable, no backup (written once): back to the default list.
    corrupt(keys::gundata);
    // Must exist before the load, because it has to catch the message logged while the record is
    // recreated.
    log::Capture cap;
    EXPECT_EQ(loadGundata(store(), d), d.weapons);
    EXPECT_TRUE(fs::exists(t.path() / "gundata.corrupt"));
    // The recreated list is written back as well as returned, while the unreadable file is kept
    // under the .corrupt name.
    EXPECT_EQ(store().tryLoad<GundataList>(keys::gundata), d.weapons);
    EXPECT_TRUE(cap.has("recreated the first-run value of 'gundata'"));
    // setting missing after the first run: from the stored first-run copy.
    store().erase(keys::setting);
    settings later = defaultSettings();
    // Quality 0 here against 3 in the first-run defaults, so the result shows that the stored copy
    // wins over the defaults passed in.
    later.quality = 0;
    MenuDefaults newer;
    newer.setting = later;
    EXPECT_EQ(loadSettings(store(), newer), d.setting);
    // controls bad but with a good backup: the backup wins.
    controls c = d.layout;
    c.sensitivity = 2;
    // The backup holds the record that was there before the last save. After a single save it
    // would still be the layout from the first run, so c is saved twice.
    store().save(keys::controls, c);
    store().save(keys::controls, c);  // controls.bak now holds c
    corrupt(keys::controls);
    EXPECT_EQ(loadControls(store(), d), c);
    // The first-run marker survives: the next menu start is not a first run.
    EXPECT_FALSE(firstRunInit(store(), d).firstRun);
}

// What every first-run key must read after the first start has finished.
void expectFirstRunValues(const save::SaveStore& store) {
    EXPECT_EQ(store.tryLoad<GundataList>(keys::gundata), defaultWeaponList());
    EXPECT_EQ(store.tryLoad<int>(keys::gold), 100);
    EXPECT_EQ(store.tryLoad<int>(keys::diamonds), 10);
    EXPECT_EQ(store.tryLoad<settings>(keys::setting), defaultSettings());
    EXPECT_EQ(store.tryLoad<settings>(keys::defsetting), defaultSettings());
    EXPECT_EQ(store.tryLoad<controls>(keys::controls), defaultControls());
    EXPECT_EQ(store.tryLoad<controls>(keys::defcontrols), defaultControls());
    EXPECT_EQ(store.tryLoad<int>(keys::unlockedlevels), 0);
    EXPECT_EQ(store.tryLoad<bool>(keys::ads), true);
    EXPECT_EQ(store.tryLoad<bool>(keys::survival), false);
}

// A first start stopped at each of its file operations in turn (a crash or power
// cut: nothing after it happens; or one I/O error: only that operation fails), then
// a normal start: every first-run key ends with its first-run value, and the
// "difficulty" an earlier install left is never touched.
TEST(FirstRunFaults, AFaultAtAnyFileOperationIsRepairedByTheNextStart) {
    log::setQuiet(true);
    int operations = 0;
    {
        test::TempStore t;
        save::Config c = t.store().config();
        c.writeHook = [&](WriteStep) { return ++operations, true; };
        firstRunInit(save::SaveStore(c));
    }
    ASSERT_GE(operations, 11 * writeStepCount) << "nine first-run keys, difficulty, survival";
    for (const bool crash : {true, false}) {
        for (int faultAt = 0; faultAt < operations; ++faultAt) {
            SCOPED_TRACE((crash ? "crash at operation " : "one error at operation ") +
                         std::to_string(faultAt));
            test::TempStore t;
            save::Config c = t.store().config();
            int seen = 0;
            c.writeHook = [&](WriteStep) {
                const int op = seen++;
                return crash ? op < faultAt : op != faultAt;
            };
            firstRunInit(save::SaveStore(c));

            c.writeHook = {};
            const save::SaveStore restarted(c);
            firstRunInit(restarted);
            expectFirstRunValues(restarted);
            EXPECT_EQ(restarted.tryLoad<Difficulty>(keys::difficulty), Difficulty::med);
            for (const auto& e : fs::directory_iterator(t.path()))
                EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        }
    }
    log::setQuiet(false);
}

TEST_F(FirstRun, ACutShortFirstRunGetsExactlyItsMissingKeys) {
    firstRunInit(store());
    // The player has played since; then a cut-short first run of an older build
    // left three keys missing.
    store().save(keys::gold, 4321);
    settings mine = defaultSettings();
    mine.volume = 2;
    store().save(keys::setting, mine);
    for (std::string_view k : {keys::diamonds, keys::defsetting, keys::ads}) store().erase(k);
    std::map<std::string, std::string> before;
    for (const KeyInfo& k : keyTable) before[std::string(k.key)] = raw(k.key);

    log::Capture cap;
    const FirstRunResult r = firstRunInit(store());
    EXPECT_FALSE(r.firstRun);
    EXPECT_EQ(r.completedKeys, (std::vector<std::string>{"diamonds", "defsetting", "ads"}));
    EXPECT_TRUE(r.showDifficultyChooser);
    EXPECT_TRUE(cap.has(
        "the first run was cut short; created its missing keys 'diamonds', 'defsetting', 'ads'"));
    EXPECT_EQ(store().load<int>(keys::diamonds), 10);
    EXPECT_EQ(store().tryLoad<settings>(keys::defsetting), defaultSettings());
    EXPECT_TRUE(store().load<bool>(keys::ads));
    for (const KeyInfo& k : keyTable) {
        if (k.key == keys::survival || !before[std::string(k.key)].size()) continue;
        EXPECT_EQ(raw(k.key), before[std::string(k.key)]) << k.key << " was touched";
    }
    EXPECT_EQ(r.current, mine);
    // Complete now: the next start creates nothing and hides the chooser.
    EXPECT_TRUE(firstRunInit(store()).completedKeys.empty());
}

// Saved numbers out of the game's ranges are clamped for the run, with a line.
TEST_F(FirstRun, OutOfRangeSavedNumbersAreClamped) {
    firstRunInit(store());
    settings s = defaultSettings();
    s.fps = 2147483647;
    s.quality = -4;
    s.volume = 11;
    store().save(keys::setting, s);
    controls c = defaultControls();
    c.sensitivity = std::nanf("");
    c.jumpT = 7;
    c.aim.position.x = INFINITY;
    store().save(keys::controls, c);

    log::Capture cap;
    const settings got = loadSettings(store()).value();
    EXPECT_EQ(got.fps, 8);
    EXPECT_EQ(got.quality, 0);
    EXPECT_EQ(got.volume, 10);
    EXPECT_TRUE(
        cap.has("'setting' holds values out of range; using quality -4 -> 0, fps "
                "2147483647 -> 8, volume 11 -> 10"));
    const controls layout = loadControls(store()).value();
    EXPECT_EQ(layout.sensitivity, defaultControls().sensitivity);
    EXPECT_EQ(layout.jumpT, 1);
    EXPECT_EQ(layout.aim.position.x, defaultControls().aim.position.x);
    EXPECT_EQ(layout.jump, defaultControls().jump);
    // The file keeps what it holds; nothing saved is rewritten by a load.
    EXPECT_EQ(store().tryLoad<settings>(keys::setting)->fps, 2147483647);
    // Values in range pass untouched and quietly.
    cap.clear();
    store().save(keys::setting, defaultSettings());
    EXPECT_EQ(loadSettings(store()), defaultSettings());
    EXPECT_TRUE(cap.lines().empty());
}

// The layout's extras: absent reads as all off, quietly; impossible numbers are
// clamped with a line; an unreadable file reads as all off with a line and is kept.
TEST_F(FirstRun, TheLayoutsExtrasFallBackToOffAndNeverTouchTheLayout) {
    firstRunInit(store());
    log::Capture cap;
    EXPECT_EQ(loadControlsExtra(store()), controlsExtra{});
    EXPECT_TRUE(cap.lines().empty()) << "a layout from before the extras is no fault";

    controlsExtra odd;
    odd.leftHanded = true;
    odd.gyroAim = 9;
    odd.gyroSensitivity = std::nanf("");
    store().save(keys::controlsextra, odd);
    const controlsExtra got = loadControlsExtra(store());
    EXPECT_TRUE(got.leftHanded);
    EXPECT_EQ(got.gyro(), GyroAim::always);
    EXPECT_EQ(got.gyroSensitivity, controlsExtra{}.gyroSensitivity);
    EXPECT_TRUE(
        cap.has("'controlsextra' holds values out of range; using gyroAim 9 -> 2, "
                "gyroSensitivity nan -> 1"));

    cap.clear();
    corrupt(keys::controlsextra);
    EXPECT_EQ(loadControlsExtra(store()), controlsExtra{});
    EXPECT_TRUE(cap.has("unreadable 'controlsextra'; the layout's extras are off"));
    EXPECT_TRUE(fs::exists(t.path() / "controlsextra.corrupt"));
    EXPECT_EQ(loadControls(store()), defaultControls()) << "the layout itself is untouched";
}

// Before the first run the loaders return nothing and must not create anything either; recreating
// records is left for the time after it.
TEST_F(FirstRun, BeforeTheFirstRunRecordsAreMissing) {
    EXPECT_FALSE(loadGundata(store()).has_value());
    EXPECT_FALSE(loadSettings(store()).has_value());
    EXPECT_FALSE(loadControls(store()).has_value());
    EXPECT_FALSE(store().keyExists(keys::setting));
}

TEST_F(FirstRun, GlobalStoreUsesTheDataFolder) {
    DataDir::set(t.path());
    save::configure(save::defaultConfig());
    EXPECT_TRUE(firstRunInit(save::store()).firstRun);
    EXPECT_TRUE(fs::exists(t.path() / "gundata"));
    // The fixture deletes its folder after the test, so the global data folder must not keep
    // pointing at it.
    DataDir::set({});
}

}  // namespace
}  // namespace ob::game
