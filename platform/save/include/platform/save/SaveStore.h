#pragma once
// The save store: typed values kept one file per key in the data folder.
//
// A value is serialised (XML by default), its bytes written as Base64, that text
// encoded with the password (the save encoder by default) and stored as one line of
// UTF-8 with a byte-order mark in folder/KEY. Every load blocks for the file access
// and the key derivation (about 1 ms). A save does too, unless `writeBehind` is on:
// then the store keeps the value at once (a load right after the save returns it)
// and its own thread encodes and replaces the file, key by key in the order saved;
// flush() waits for that, and the store's end flushes. Calls come from one thread.
//
//   ob::save::SaveStore store;                       // defaultConfig(): the game's form
//   store.save("gold", 100);
//   int gold = store.load<int>("gold");              // 0 when never written
//   std::optional<settings> s = store.tryLoad<settings>("setting");
//
// Failure handling: a missing key loads as the type's default with a warning naming
// the key. A file that exists but cannot be decoded or read as the type logs a
// warning naming the key, is copied aside as KEY.corrupt (never deleted), and
// KEY.bak is tried; when that reads, it is put back under KEY. Otherwise the load
// reads as missing (status unreadable); what to recreate is the caller's business.
// Only regular files are read: a FIFO, a folder or a link that leads nowhere under a
// key's name is a damaged key and is moved aside the same way (never waited on).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/Encoder.h"
#include "platform/save/KeyFile.h"
#include "platform/save/Schema.h"
#include "platform/save/Serializer.h"

namespace ob::save {

enum class TextEncoding { utf8 };

struct Config {
    std::shared_ptr<const Serializer> serializer;  // null: XmlSerializer
    std::shared_ptr<const Encoder> encoder;        // null: SaveEncoder
    bool encode = true;                            // off: the file holds the serialised bytes
    std::string password;                          // the encode password
    TextEncoding textEncoding = TextEncoding::utf8;
    std::filesystem::path baseFolder;  // empty: DataDir::path() at each call
    // Restore KEY from KEY.bak and keep bad files aside on load. The save tool turns
    // it off to inspect a folder without changing it.
    bool recover = true;
    WriteStepHook writeHook;  // tests: interrupt a save at a file operation
    // Encode and write on the store's writer thread instead of the caller's (the
    // game turns it on: a save then costs the frame microseconds, not milliseconds).
    bool writeBehind = false;
};

// The game's configuration: XML, the save encoder, encode on, the build's
// password, UTF-8, the data folder.
Config defaultConfig();

class SaveWriter;

struct LoadReport {
    enum class Status {
        ok,
        missing,             // no file: the type's default
        restoredFromBackup,  // KEY was bad; KEY.bak was read and put back
        unreadable,          // KEY (and KEY.bak, if any) bad: reads as missing
        failed,              // bad key name or unconfigured store
    };
    Status status = Status::missing;
    std::string reason;  // for unreadable/restoredFromBackup: why KEY was rejected
};

class SaveStore {
  public:
    SaveStore();  // defaultConfig()
    explicit SaveStore(Config config);
    ~SaveStore();  // flushes
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Folder holding the files now (creates nothing).
    std::filesystem::path folder() const;

    // Serialises, encodes and replaces the key's file. False (logged) when the key is
    // empty or invalid, the value cannot be encoded or the file cannot be written; the
    // previous value then stays readable. With `writeBehind` only an invalid key is
    // refused at once; a failed write is logged by the writer and reported by flush().
    template <Saveable T>
    bool save(std::string_view key, const T& value) const {
        return saveElement(key, toElement(value));
    }

    // The stored value, or nullopt when the key is missing or unreadable.
    template <Saveable T>
    std::optional<T> tryLoad(std::string_view key, LoadReport* report = nullptr) const {
        std::optional<T> out;
        LoadReport r = loadElement(key, [&](const Element& root, std::string& why) {
            T v{};
            if (!fromElement(root, v, why)) return false;
            out = std::move(v);
            return true;
        });
        if (report) *report = std::move(r);
        return out;
    }

    // The stored value or the type's default (0, false, the first enumerator, ...).
    template <Saveable T>
    T load(std::string_view key) const {
        return tryLoad<T>(key).value_or(T{});
    }

    // Waits until every value saved before is on disk. False when a write failed
    // since the last flush (its line is in the log; the key's previous file stays).
    // Without `writeBehind` saves are on disk when they return, and this is true.
    bool flush() const;

    // True when a value waits to be written under the key, or when a file, folder or
    // symbolic link (even a dangling one) named as the key exists.
    bool keyExists(std::string_view key) const;

    // Removes the key's file (sidecars stay). True when nothing of that name remains.
    bool erase(std::string_view key) const;

    // The names of the key files in the folder (no sidecars, no names with a dot), sorted.
    std::vector<std::string> keys() const;

    // The decoded, still serialised bytes of a key (XML): the save tool. False with a
    // reason when missing or undecodable. Never recovers or writes.
    bool readSerialized(std::string_view key, std::string& bytes, std::string& why) const;
    // Decodes and deserialises a key into a tree without typing it. Never writes.
    bool readElement(std::string_view key, Element& root, std::string& why) const;

    // Decodes the bytes of a key's file (text form, encoder, Base64, XML) into a tree.
    // Never touches the folder: the loads above and the fuzz target.
    bool decodeBytes(std::string_view content, Element& root, std::string& why) const;

    // Removes stale KEY.tmp files left by interrupted saves (done on construction
    // when `recover` is on).
    void removeStaleTemporaries() const;

    // The system's reason for the last failed write ("No space left on device").
    std::string lastWriteError() const;

    const Config& config() const { return config_; }
    const Serializer& serializer() const { return *config_.serializer; }

    // A valid key: not empty, no '/', no NUL, not "." or "..", no sidecar suffix.
    static bool isValidKey(std::string_view key);

  private:
    using Accept = std::function<bool(const Element&, std::string&)>;
    bool saveElement(std::string_view key, Element root) const;
    bool writeElement(const std::filesystem::path& dir, const std::string& key, const Element& root,
                      std::string& error) const;
    // Writes the writer thread's log lines on this thread.
    void writeWritersLog() const;
    LoadReport loadElement(std::string_view key, const Accept& accept) const;
    bool decodeFile(const std::filesystem::path& file, Element& root, std::string& why) const;

    Config config_;
    mutable std::string lastWriteError_;  // of the caller's own writes
    std::unique_ptr<SaveWriter> writer_;  // with writeBehind
};

// The game's one store, configured by the boot scene before anything saves or
// loads. Before configure(), store() has defaultConfig(). The process's exit and a
// new configure() flush it.
void configure(Config config);
SaveStore& store();

}  // namespace ob::save
