// The save store: the file form, missing and bad files, backups, interrupted saves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "SaveTestUtil.h"
#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/save/Crypto.h"
#include "platform/save/SaveFlushSystem.h"
#include "platform/save/SaveStore.h"

namespace ob::save {
namespace {
namespace fs = std::filesystem;

// The smallest record the store can save. Because describe is a template on Self, one field list
// serves both a const object being written and a mutable one being read.
struct Box {
    static constexpr std::string_view xmlName = "Box";
    int a = 1;
    float b = 2;
    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        field("a", s.a);
        field("b", s.b);
    }
    bool operator==(const Box&) const = default;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder and
// cannot see another's files.
class Store : public ::testing::Test {
  protected:
    // The flag is global, hence the reset in TearDown. A log::Capture still receives messages
    // while it is set, as the warning checks below rely on.
    void SetUp() override { log::setQuiet(true); }
    void TearDown() override { log::setQuiet(false); }
    Config config() const {
        Config c = defaultConfig();
        c.baseFolder = dir.path();
        return c;
    }
    std::string file(const std::string& name) const {
        std::string s;
        readWholeFile(dir.path() / name, s);
        return s;
    }
    // Bypasses the store on purpose: no encoding, no temporary, no backup. Binary mode keeps line
    // ends as given, and the unnamed stream closes at the end of the statement, so the bytes are
    // on file before a store reads them.
    void put(const std::string& name, std::string_view bytes) const {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    test::TempFolder dir;
};

TEST_F(Store, FileFormIsOneBomPrefixedBase64Line) {
    SaveStore store(config());
    ASSERT_TRUE(store.save("gold", 100));
    const std::string a = file("gold");
    // Has to be an ASSERT: substr(3) further down throws if the file is shorter than the mark.
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(a.find('\n'), std::string::npos);
    EXPECT_EQ(a.find('\r'), std::string::npos);
    std::string raw;
    EXPECT_TRUE(base64Decode(a.substr(3), raw));
    // Salt, IV and padded ciphertext are each whole multiples of 32 bytes.
    EXPECT_EQ(raw.size() % 32, 0u);

    std::string xml, why;
    ASSERT_TRUE(store.readSerialized("gold", xml, why)) << why;
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<int>100</int>");

    // The same value twice: different files, equal values.
    ASSERT_TRUE(store.save("gold", 100));
    // Every save draws a new salt and IV, so equal values still give different bytes.
    EXPECT_NE(file("gold"), a);
    EXPECT_EQ(store.load<int>("gold"), 100);
    EXPECT_EQ(file("gold.bak"), a);  // the previous file is kept
}

TEST_F(Store, TypesRoundTrip) {
    SaveStore store(config());
    ASSERT_TRUE(store.save("i", -5));
    ASSERT_TRUE(store.save("b", true));
    // 0.25 is exact in binary, so the memberwise == on floats is a fair comparison.
    ASSERT_TRUE(store.save("box", Box{3, 0.25f}));
    ASSERT_TRUE(store.save("list", std::vector<Box>{{1, 1}, {2, 2}}));
    EXPECT_EQ(store.load<int>("i"), -5);
    EXPECT_TRUE(store.load<bool>("b"));
    EXPECT_EQ(store.tryLoad<Box>("box"), (Box{3, 0.25f}));
    EXPECT_EQ(store.load<std::vector<Box>>("list").size(), 2u);
    // Saved as i, b, box, list, so this also pins that keys come back sorted.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"b", "box", "i", "list"}));
}

TEST_F(Store, MissingKeyReadsAsDefaultWithWarning) {
    SaveStore store(config());
    log::Capture cap;
    // load falls back to the type's zero value, whereas tryLoad returns an empty optional and
    // tells the cause in the report.
    EXPECT_EQ(store.load<int>("damn"), 0);
    EXPECT_FALSE(store.load<bool>("survival"));
    LoadReport r;
    EXPECT_FALSE(store.tryLoad<Box>("setting", &r).has_value());
    EXPECT_EQ(r.status, LoadReport::Status::missing);
    EXPECT_TRUE(cap.has("key 'damn' was never saved; reading the default"));
    EXPECT_FALSE(store.keyExists("damn"));
    fs::create_directory(dir.path() / "folderkey");
    EXPECT_TRUE(store.keyExists("folderkey"));  // a folder of that name counts
}

TEST_F(Store, InvalidKeysAreRefused) {
    SaveStore store(config());
    // In a debug build the macro expects the call to abort. With NDEBUG it simply runs the
    // statement, and then the inner check expects save to return false.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(store.save("", 1)), "");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(store.save("../escape", 1)), "");
    // The store uses these suffixes for its own files: a key named gold.bak would collide with the
    // backup of gold.
    EXPECT_FALSE(SaveStore::isValidKey("gold.bak"));
    EXPECT_FALSE(SaveStore::isValidKey("gold.tmp"));
    EXPECT_TRUE(SaveStore::isValidKey("gold"));
}

TEST_F(Store, BadFileIsKeptAsideAndBackupRestored) {
    SaveStore store(config());
    ASSERT_TRUE(store.save("gold", 100));
    ASSERT_TRUE(store.save("gold", 250));  // gold.bak holds 100
    put("gold", "\xEF\xBB\xBFnot base64 at all!");
    log::Capture cap;
    LoadReport r;
    // Recovery yields the backup's 100, not the latest 250, because the backup is always one save
    // behind.
    EXPECT_EQ(store.tryLoad<int>("gold", &r), 100);
    EXPECT_EQ(r.status, LoadReport::Status::restoredFromBackup);
    // The bad bytes are kept exactly as found, so they can still be examined later.
    EXPECT_EQ(file("gold.corrupt"), "\xEF\xBB\xBFnot base64 at all!");
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].level, log::Level::warning);
    EXPECT_NE(cap.lines()[0].message.find("'gold'"), std::string::npos);
    // The key itself now reads cleanly again.
    cap.clear();
    // No second warning means the restore wrote the backup's value back to the main file instead
    // of only returning it.
    EXPECT_EQ(store.load<int>("gold"), 100);
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(Store, BadFileWithoutBackupReadsAsMissing) {
    SaveStore store(config());
    // Saved only once, so there is no box.bak to fall back on.
    ASSERT_TRUE(store.save("box", Box{9, 9}));
    // Decodes, but as the wrong type: that is as bad as undecodable.
    LoadReport r;
    log::Capture cap;
    // The file holds a Box root while a vector expects ArrayOfBox, so it decrypts well and fails
    // only when the XML is mapped to the type.
    EXPECT_FALSE(store.tryLoad<std::vector<Box>>("box", &r).has_value());
    EXPECT_EQ(r.status, LoadReport::Status::unreadable);
    EXPECT_NE(r.reason.find("root element"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / "box.corrupt"));
    EXPECT_TRUE(fs::exists(dir.path() / "box"));  // never deleted
    // A second, different bad file does not overwrite the first one kept aside.
    put("box", "garbage");
    // These bytes differ from the ones already in box.corrupt, so they get the next free name,
    // box.corrupt.1.
    EXPECT_EQ(store.load<int>("box"), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "box.corrupt.1"));
}

TEST_F(Store, ReadOnlyStoreNeverWrites) {
    ASSERT_TRUE(SaveStore(config()).save("gold", 1));
    // The second save moves 1 into gold.bak; the main file is then spoiled, leaving the backup as
    // the only good copy.
    ASSERT_TRUE(SaveStore(config()).save("gold", 2));
    put("gold", "bad");
    Config c = config();
    // With recover off the backup is still read, but nothing is set aside or restored on disk.
    c.recover = false;
    SaveStore store(c);
    EXPECT_EQ(store.load<int>("gold"), 1);  // read from the backup
    EXPECT_EQ(file("gold"), "bad");
    EXPECT_FALSE(fs::exists(dir.path() / "gold.corrupt"));
}

TEST_F(Store, FileFormVariantsAreRead) {
    SaveStore store(config());
    ASSERT_TRUE(store.save("gold", 77));
    // Drops the three-byte UTF-8 mark, leaving bare Base64 to wrap in other forms.
    const std::string text = file("gold").substr(3);
    put("gold", text + "\r\n");  // no byte-order mark, a line end
    EXPECT_EQ(store.load<int>("gold"), 77);
    // A little-endian UTF-16 mark. Base64 is plain ASCII, so each character only needs a zero byte
    // after it.
    std::string utf16 = "\xFF\xFE";
    for (char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    put("gold", utf16);
    EXPECT_EQ(store.load<int>("gold"), 77);
}

TEST_F(Store, WrongPasswordIsUnreadable) {
    ASSERT_TRUE(SaveStore(config()).save("gold", 5));
    Config c = config();
    c.password = "other";
    // Keeps the test to the read result alone: the file is sound, only the password differs.
    c.recover = false;
    LoadReport r;
    EXPECT_FALSE(SaveStore(c).tryLoad<int>("gold", &r).has_value());
    EXPECT_EQ(r.status, LoadReport::Status::unreadable);
}

TEST_F(Store, EncodeOffStoresTheXml) {
    Config c = config();
    c.encode = false;
    SaveStore store(c);
    ASSERT_TRUE(store.save("gold", 5));
    // Neither Base64 nor a byte-order mark is written in this mode; the file is the XML itself.
    EXPECT_EQ(file("gold"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<int>5</int>");
    EXPECT_EQ(store.load<int>("gold"), 5);
}

TEST_F(Store, StaleTemporariesAreIgnoredAndRemoved) {
    ASSERT_TRUE(SaveStore(config()).save("gold", 5));
    put("gold.tmp", "half a sa");
    put("prefs.txt.tmp", "not ours");
    // Constructing a store does the cleanup, so the leftovers must be in place before this line.
    SaveStore store(config());
    EXPECT_FALSE(fs::exists(dir.path() / "gold.tmp"));
    // The cleanup is no sweep of every .tmp file: this one must survive, and keys() must not list
    // it either.
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.txt.tmp"));
    EXPECT_EQ(store.load<int>("gold"), 5);
    EXPECT_EQ(store.keys(), std::vector<std::string>{"gold"});
}

// A crash before each file operation leaves the old or the new value readable, whether
// the caller or the store's writer thread writes the file.
TEST_F(Store, InterruptedSaveKeepsOldOrNewValue) {
    for (const bool writeBehind : {false, true}) {
        for (int stopAt = 0; stopAt < writeStepCount; ++stopAt) {
            SCOPED_TRACE(std::string(writeBehind ? "written behind, " : "") + "stop at " +
                         std::to_string(stopAt));
            test::TempFolder folder;
            Config c = defaultConfig();
            c.baseFolder = folder.path();
            c.writeBehind = writeBehind;
            ASSERT_TRUE(SaveStore(c).save("gold", 100));
            c.writeHook = [stopAt](WriteStep s) { return static_cast<int>(s) != stopAt; };
            SaveStore(c).save("gold", 200);
            // The "machine restarts": a fresh store on the same folder.
            c.writeHook = {};
            log::Capture cap;
            SaveStore after(c);
            LoadReport r;
            const std::optional<int> v = after.tryLoad<int>("gold", &r);
            ASSERT_TRUE(v.has_value());
            EXPECT_TRUE(*v == 100 || *v == 200);
            EXPECT_EQ(r.status, LoadReport::Status::ok);
            EXPECT_EQ(*v, stopAt >= static_cast<int>(WriteStep::syncFolder) ? 200 : 100);
            EXPECT_FALSE(fs::exists(folder.path() / "gold.tmp"));
            // And the next save works normally.
            ASSERT_TRUE(after.save("gold", 300));
            EXPECT_EQ(after.load<int>("gold"), 300);
        }
        // Interrupted on the very first save: the key simply does not exist yet.
        test::TempFolder fresh;
        Config c = defaultConfig();
        c.baseFolder = fresh.path();
        c.writeBehind = writeBehind;
        c.writeHook = [](WriteStep s) { return s != WriteStep::replace; };
        {
            SaveStore store(c);
            EXPECT_NE(store.save("gold", 1) && store.flush(), true);
        }
        c.writeHook = {};
        EXPECT_FALSE(SaveStore(c).keyExists("gold"));
    }
}

// Saves written behind: the value is the store's at once, its file follows.
class WriteBehind : public Store {
  protected:
    Config behind() const {
        Config c = config();
        c.writeBehind = true;
        return c;
    }
    // The value on disk, read by a store that writes nothing itself.
    std::optional<int> onDisk(const std::string& key) const {
        Config c = config();
        c.recover = false;
        return SaveStore(c).tryLoad<int>(key);
    }
};

TEST_F(WriteBehind, ALoadRightAfterASaveReturnsTheNewValue) {
    SaveStore store(behind());
    ASSERT_TRUE(store.save("gold", 100));
    ASSERT_TRUE(store.flush());
    // Each load comes before its file can have been written (each write takes an fsync
    // and a key derivation); none may read the previous file.
    for (int gold = 101; gold <= 160; ++gold) {
        ASSERT_TRUE(store.save("gold", gold));
        ASSERT_EQ(store.load<int>("gold"), gold);
        LoadReport r;
        ASSERT_EQ(store.tryLoad<int>("gold", &r), gold);
        EXPECT_EQ(r.status, LoadReport::Status::ok);
    }
    // A key never written before exists from its save on.
    ASSERT_TRUE(store.save("diamonds", 7));
    EXPECT_TRUE(store.keyExists("diamonds"));
    EXPECT_EQ(store.load<int>("diamonds"), 7);
    // Read as another type, the newest value is refused as the file's would be.
    EXPECT_EQ(store.tryLoad<Box>("diamonds"), std::nullopt);
}

TEST_F(WriteBehind, AFlushWritesWhatWasSavedLast) {
    SaveStore store(behind());
    for (int gold = 1; gold <= 50; ++gold) ASSERT_TRUE(store.save("gold", gold));
    ASSERT_TRUE(store.save("box", Box{7, 8}));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(onDisk("gold"), 50);
    Config plain = config();
    EXPECT_EQ(SaveStore(plain).tryLoad<Box>("box"), (Box{7, 8}));
    EXPECT_FALSE(fs::exists(dir.path() / "gold.tmp"));
    // The file form is the caller-written one: a BOM and one Base64 line.
    EXPECT_EQ(file("gold").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"box", "gold"}));
}

// The store's end, as at a clean exit, writes every key saved before it.
TEST_F(WriteBehind, TheStoresEndWritesEveryKeySavedBefore) {
    {
        SaveStore store(behind());
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(store.save("a" + std::to_string(i), i));
            ASSERT_TRUE(store.save("gold", i));
        }
    }
    EXPECT_EQ(onDisk("gold"), 19);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(onDisk("a" + std::to_string(i)), i);
}

// A write that fails on the writer thread: its line reaches the log on the saving
// thread, flush() reports it with the system's reason, and the old value stays.
TEST_F(WriteBehind, AFailedWriteIsReportedAndKeepsTheOldValue) {
    SaveStore store(behind());
    ASSERT_TRUE(store.save("gold", 1));
    ASSERT_TRUE(store.flush());
    fs::create_directory(dir.path() / "gold.tmp");  // in the way, and not removable by unlink
    log::Capture cap;
    ASSERT_TRUE(store.save("gold", 2));
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.lastWriteError().find("directory"), std::string::npos)
        << store.lastWriteError();
    ASSERT_FALSE(cap.lines().empty());
    EXPECT_EQ(cap.lines().back().level, log::Level::error);
    EXPECT_EQ(store.load<int>("gold"), 1);
    EXPECT_TRUE(store.flush()) << "a failure is reported once";
    fs::remove(dir.path() / "gold.tmp");
    ASSERT_TRUE(store.save("gold", 3));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(onDisk("gold"), 3);
}

// A store that follows the data folder: a key still waiting to be written in the
// old folder is neither lost to a save of the same key in the new one nor read there.
TEST_F(WriteBehind, AKeySavedInTwoDataFoldersIsTwoFiles) {
    test::TempFolder other;
    Config c = behind();
    c.baseFolder.clear();  // the data folder's
    SaveStore store(c);
    DataDir::set(dir.path());
    // The writer is busy with these while the folder changes under the last save.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.save("a" + std::to_string(i), i));
    ASSERT_TRUE(store.save("gold", 1));
    DataDir::set(other.path());
    EXPECT_FALSE(store.keyExists("gold")) << "the other folder's value, not yet written";
    EXPECT_EQ(store.tryLoad<int>("gold"), std::nullopt);
    ASSERT_TRUE(store.save("gold", 2));
    EXPECT_EQ(store.load<int>("gold"), 2);
    ASSERT_TRUE(store.flush());
    DataDir::set({});
    EXPECT_EQ(onDisk("gold"), 1) << "the first folder's save was lost";
    Config second = config();
    second.baseFolder = other.path();
    second.recover = false;
    EXPECT_EQ(SaveStore(second).tryLoad<int>("gold"), 2);
}

// Erasing and inspecting a key wait for its write, so neither meets a half-done save.
TEST_F(WriteBehind, EraseAndToolReadsWaitForTheWrite) {
    SaveStore store(behind());
    ASSERT_TRUE(store.save("gold", 4));
    EXPECT_TRUE(store.erase("gold"));
    EXPECT_FALSE(store.keyExists("gold"));
    ASSERT_TRUE(store.save("gold", 5));
    std::string xml, why;
    ASSERT_TRUE(store.readSerialized("gold", xml, why)) << why;
    EXPECT_NE(xml.find("<int>5</int>"), std::string::npos);
}

// Whatever stands under a key's name that is not a readable regular file is a
// damaged key: moved aside, the backup restored, and never waited on (a FIFO).
TEST_F(Store, NonRegularKeyFilesAreDamagedKeys) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& key);
    } cases[] = {
        {"a FIFO", [](const fs::path& k) { ASSERT_EQ(::mkfifo(k.c_str(), 0644), 0); }},
        {"a dangling link", [](const fs::path& k) { fs::create_symlink("nowhere", k); }},
        {"a looping link", [](const fs::path& k) { fs::create_symlink(k.filename(), k); }},
        {"a folder", [](const fs::path& k) { fs::create_directory(k); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        Config cfg = config();
        cfg.baseFolder = folder.path();
        SaveStore store(cfg);
        ASSERT_TRUE(store.save("gold", 100));
        ASSERT_TRUE(store.save("gold", 250));  // gold.bak holds 100
        fs::remove(folder.path() / "gold");
        c.make(folder.path() / "gold");
        EXPECT_TRUE(store.keyExists("gold"));
        std::string why, xml;
        Config readOnly = cfg;
        readOnly.recover = false;
        EXPECT_FALSE(SaveStore(readOnly).readSerialized("gold", xml, why));  // the save tool
        EXPECT_NE(why, "no such key");
        LoadReport r;
        EXPECT_EQ(store.tryLoad<int>("gold", &r), 100);
        EXPECT_EQ(r.status, LoadReport::Status::restoredFromBackup);
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder.path() / "gold.corrupt")));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / "gold")));
        EXPECT_EQ(store.load<int>("gold"), 100);
    }
}

// A link planted at KEY.tmp (or at the key) must not carry a save outside the folder.
TEST_F(Store, SavesNeverWriteThroughALink) {
    test::TempFolder outside;
    const fs::path victim = outside.path() / "victim";
    std::ofstream(victim) << "keep me";
    SaveStore store(config());
    ASSERT_TRUE(store.save("gold", 1));
    fs::create_symlink(victim, dir.path() / "gold.tmp");
    ASSERT_TRUE(store.save("gold", 2));
    fs::create_symlink(victim, dir.path() / "gems.tmp");
    fs::create_symlink(victim, dir.path() / "gems");
    ASSERT_TRUE(store.save("gems", 3));
    std::string text;
    ASSERT_TRUE(readWholeFile(victim, text));
    EXPECT_EQ(text, "keep me");
    EXPECT_EQ(store.load<int>("gold"), 2);
    EXPECT_EQ(store.load<int>("gems"), 3);
    EXPECT_FALSE(fs::is_symlink(dir.path() / "gems"));
}

TEST_F(Store, AFailedSaveKeepsTheSystemsReason) {
    SaveStore store(config());
    fs::create_directory(dir.path() / "gold.tmp");  // in the way, and not removable by unlink
    EXPECT_FALSE(store.save("gold", 1));
    EXPECT_FALSE(store.lastWriteError().empty());
    EXPECT_NE(store.lastWriteError().find("directory"), std::string::npos)
        << store.lastWriteError();
}

TEST_F(Store, PasswordIsNeverLogged) {
    log::Capture cap;
    SaveStore store(config());
    store.save("gold", 1);
    put("bad", "junk");
    store.load<int>("bad");
    store.load<int>("missing");
    Config c = config();
    c.password = "other";
    SaveStore(c).load<int>("gold");
    for (const auto& line : cap.lines())
        EXPECT_EQ(line.message.find(OUTBREAK_SAVE_PASSWORD), std::string::npos);
}

TEST_F(Store, DefaultFolderIsTheDataFolder) {
    DataDir::set(dir.path());
    SaveStore store;
    EXPECT_EQ(store.folder(), dir.path());
    ASSERT_TRUE(store.save("x", 3));
    EXPECT_TRUE(fs::exists(dir.path() / "x"));
    // The data folder is global state. Clearing it keeps later code from using a folder that the
    // fixture is about to delete.
    DataDir::set({});
}

// A scene switch waits for the game's store: what was saved in a scene is on disk
// before the next one starts. The write is made slow so that, without the wait, the
// file could not be there yet.
TEST_F(WriteBehind, ASceneSwitchWritesTheGamesStore) {
    Config slow = behind();
    slow.writeHook = [](WriteStep step) {
        if (step == WriteStep::createTmp)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
    };
    configure(slow);
    Engine engine(Engine::Config{});
    engine.addSystem<SaveFlushSystem>();
    engine.registerScene(0, "First", [](Scene&) {});
    engine.registerScene(1, "Second", [](Scene&) {});
    engine.loadScene(0);
    engine.runFrame(1 / 60.0f);
    ASSERT_TRUE(store().save("gold", 42));
    EXPECT_EQ(onDisk("gold"), std::nullopt) << "still being written";
    engine.loadScene(1);
    EXPECT_EQ(onDisk("gold"), 42);
    configure(defaultConfig());
}

}  // namespace
}  // namespace ob::save
