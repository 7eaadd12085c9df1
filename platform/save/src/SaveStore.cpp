#include "platform/save/SaveStore.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "SaveWriter.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"
#include "platform/save/Crypto.h"

#ifndef OUTBREAK_SAVE_PASSWORD
#error "OUTBREAK_SAVE_PASSWORD is a build setting of platform/save"
#endif

namespace ob::save {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTag = "Save";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Appends instead of replacing an extension, so "slot.1" gives "slot.1.bak".
fs::path sidecar(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// The text of a key file: UTF-8 with or without a byte-order mark; UTF-16 with a
// byte-order mark is accepted when it holds only ASCII (Base64 always does).
bool fileText(std::string_view raw, std::string& text, std::string& why) {
    if (raw.size() >= 3 && raw.substr(0, 3) == kBom) {
        text.assign(raw.substr(3));
        return true;
    }
    if (raw.size() >= 2 && (raw.substr(0, 2) == "\xFF\xFE" || raw.substr(0, 2) == "\xFE\xFF")) {
        const bool little = raw[0] == '\xFF';
        if (raw.size() % 2 != 0) {
            why = "odd length for UTF-16 text";
            return false;
        }
        std::string out;
        for (std::size_t i = 2; i < raw.size(); i += 2) {
            // 'Q' is 51 00 in little-endian order and 00 51 in big-endian order.
            const char lo = little ? raw[i] : raw[i + 1];
            const char hi = little ? raw[i + 1] : raw[i];
            if (hi != 0 || static_cast<unsigned char>(lo) >= 0x80) {
                why = "UTF-16 text outside ASCII";
                return false;
            }
            out += lo;
        }
        text = std::move(out);
        return true;
    }
    text.assign(raw);
    return true;
}

// True when anything at all stands under the name: a file, a folder, or a symbolic
// link even when it leads nowhere (that is a damaged key, not a key never saved).
bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// Reads a key's file. Only a regular file (also behind a link) is read; a FIFO, a
// device, a folder or a link that leads nowhere gives a reason instead, at once.
bool readKeyFile(const fs::path& file, std::string& raw, std::string& why) {
    if (readWholeFile(file, raw, why)) return true;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec)))
        why = "a symbolic link to nothing readable (" + why + ")";
    return false;
}

// The first free name for a bad file kept aside: KEY.corrupt, then KEY.corrupt.N.
// Sets `same` when a name already holds exactly these bytes.
std::optional<fs::path> asideName(const fs::path& file, std::string_view bytes, bool& same) {
    same = false;
    for (int n = 0; n < 100; ++n) {
        fs::path aside = sidecar(file, n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n));
        if (!present(aside)) return aside;
        std::string old, why;
        if (!bytes.empty() && readWholeFile(aside, old, why) && old == bytes) {
            same = true;
            return aside;
        }
    }
    return std::nullopt;
}

// Keeps a bad file for inspection as KEY.corrupt, or KEY.corrupt.N when an earlier,
// different bad file already holds that name. Nothing is ever deleted. A readable
// file is copied (KEY is replaced by the backup or the next save); anything else (a
// FIFO, a folder, a dangling link) is moved, so the key's name is free again.
void keepAside(const fs::path& file, const std::string* bytes) {
    bool same = false;
    const std::optional<fs::path> aside = asideName(file, bytes ? *bytes : std::string(), same);
    if (!aside || same) return;
    std::error_code ec;
    if (bytes)
        fs::copy_file(file, *aside, ec);
    else
        fs::rename(file, *aside, ec);
    if (ec)
        log::warning(kTag, "cannot keep " + file.filename().string() + " aside: " + ec.message());
}

}  // namespace

Config defaultConfig() {
    Config c;
    c.serializer = std::make_shared<XmlSerializer>();
    c.encoder = std::make_shared<SaveEncoder>();
    c.encode = true;
    // Files written under one password cannot be read under another, so changing this setting cuts
    // off existing saves.
    c.password = OUTBREAK_SAVE_PASSWORD;
    c.textEncoding = TextEncoding::utf8;
    return c;
}

SaveStore::SaveStore() : SaveStore(defaultConfig()) {}

SaveStore::SaveStore(Config config) : config_(std::move(config)) {
    if (!config_.serializer) config_.serializer = std::make_shared<XmlSerializer>();
    if (!config_.encoder) config_.encoder = std::make_shared<SaveEncoder>();
    if (config_.recover) removeStaleTemporaries();
    if (config_.writeBehind)
        writer_ = std::make_unique<SaveWriter>(
            [this](const fs::path& dir, const std::string& key, const Element& root,
                   std::string& error) { return writeElement(dir, key, root, error); });
}

// The writer's own end writes what still waits; it goes before the configuration its
// writes use.
SaveStore::~SaveStore() {
    flush();
    writer_.reset();
}

bool SaveStore::flush() const {
    if (!writer_) return true;
    const bool ok = writer_->flush();
    writeWritersLog();
    return ok;
}

void SaveStore::writeWritersLog() const {
    if (!writer_) return;
    for (const log::Capture::Line& line : writer_->takeLogLines())
        log::write(line.level, line.tag, line.message);
}

std::string SaveStore::lastWriteError() const {
    return writer_ ? writer_->lastError() : lastWriteError_;
}

fs::path SaveStore::folder() const {
    return config_.baseFolder.empty() ? DataDir::path() : config_.baseFolder;
}

// Keeps a key inside the folder and apart from the store's own side files. ".corrupt" is barred
// anywhere in the name because a number may follow it. Other dots are allowed, but keys() leaves
// such names out.
bool SaveStore::isValidKey(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    if (key.find('/') != std::string_view::npos || key.find('\0') != std::string_view::npos)
        return false;
    return !endsWith(key, ".tmp") && !endsWith(key, ".bak") &&
           key.find(".corrupt") == std::string_view::npos;
}

bool SaveStore::keyExists(std::string_view key) const {
    if (!isValidKey(key)) return false;
    return (writer_ && writer_->unwritten(folder(), key)) || present(folder() / std::string(key));
}

bool SaveStore::erase(std::string_view key) const {
    if (!isValidKey(key)) return false;
    flush();
    std::error_code ec;
    fs::remove(folder() / std::string(key), ec);
    return !fs::exists(folder() / std::string(key), ec);
}

std::vector<std::string> SaveStore::keys() const {
    flush();
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.find('.') != std::string::npos || !isValidKey(name)) continue;
        // Folders are not keys (the navmesh cache has one); a FIFO or a link is a
        // damaged key and is listed so that a check reports it.
        if (e.symlink_status(ec).type() == fs::file_type::directory) continue;
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void SaveStore::removeStaleTemporaries() const {
    flush();  // the writer's own KEY.tmp is not stale
    std::error_code ec;
    const fs::path dir = folder();
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (!endsWith(name, ".tmp")) continue;
        const std::string key = name.substr(0, name.size() - 4);
        // Only our own temporaries: key names carry no dot (prefs.txt.tmp is not ours).
        if (key.find('.') != std::string::npos || !isValidKey(key)) continue;
        std::error_code rm;
        if (fs::remove(e.path(), rm)) log::info(kTag, "removed the unfinished save " + name);
    }
}

bool SaveStore::saveElement(std::string_view key, Element root) const {
    assert(isValidKey(key) && "save store keys must be non-empty file names");
    if (!isValidKey(key)) {
        log::error(kTag, "refused to save under the invalid key '" + std::string(key) + "'");
        return false;
    }
    if (writer_) {
        writeWritersLog();
        writer_->put(folder(), std::string(key), std::move(root));
        return true;
    }
    return writeElement(folder(), std::string(key), root, lastWriteError_);
}

bool SaveStore::writeElement(const fs::path& dir, const std::string& key, const Element& root,
                             std::string& error) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string bytes = config_.serializer->serialize(root);
    std::string content;
    if (config_.encode) {
        const std::string encoded = config_.encoder->encode(base64Encode(bytes), config_.password);
        if (encoded.empty()) {
            log::error(kTag, "cannot encode the value of '" + key + "'; nothing saved");
            error = "the value cannot be encoded";
            return false;
        }
        content.reserve(kBom.size() + encoded.size());
        content.append(kBom);
        content.append(encoded);
    } else {
        content = bytes;
    }
    return replaceFile(dir / key, content, kTag, config_.writeHook, true, &error);
}

// Peels the layers off in the reverse order of saveElement: file text, encryption, inner Base64,
// serializer. The first one that fails ends the work.
bool SaveStore::decodeBytes(std::string_view raw, Element& root, std::string& why) const {
    if (!config_.encode) return config_.serializer->deserialize(raw, root, why);
    std::string text;
    if (!fileText(raw, text, why)) return false;
    std::string plain;
    if (!config_.encoder->decode(text, config_.password, plain, why)) return false;
    std::string bytes;
    if (!base64Decode(plain, bytes)) {
        why = "decoded text is not Base64";
        return false;
    }
    return config_.serializer->deserialize(bytes, root, why);
}

bool SaveStore::decodeFile(const fs::path& file, Element& root, std::string& why) const {
    std::string raw;
    return readKeyFile(file, raw, why) && decodeBytes(raw, root, why);
}

bool SaveStore::readSerialized(std::string_view key, std::string& bytes, std::string& why) const {
    if (!isValidKey(key)) {
        why = "invalid key";
        return false;
    }
    flush();
    const fs::path file = folder() / std::string(key);
    if (!present(file)) {
        why = "no such key";
        return false;
    }
    std::string raw;
    if (!readKeyFile(file, raw, why)) return false;
    if (!config_.encode) {
        bytes = std::move(raw);
        return true;
    }
    std::string text, plain;
    if (!fileText(raw, text, why) || !config_.encoder->decode(text, config_.password, plain, why))
        return false;
    if (!base64Decode(plain, bytes)) {
        why = "decoded text is not Base64";
        return false;
    }
    return true;
}

bool SaveStore::readElement(std::string_view key, Element& root, std::string& why) const {
    std::string bytes;
    return readSerialized(key, bytes, why) && config_.serializer->deserialize(bytes, root, why);
}

LoadReport SaveStore::loadElement(std::string_view key, const Accept& accept) const {
    LoadReport report;
    if (!isValidKey(key)) {
        assert(!"save store keys must be non-empty file names");
        log::error(kTag, "refused to load the invalid key '" + std::string(key) + "'");
        report.status = LoadReport::Status::failed;
        return report;
    }
    writeWritersLog();
    if (std::shared_ptr<const Element> newest =
            writer_ ? writer_->unwritten(folder(), key) : nullptr) {
        std::string why;
        if (accept(*newest, why)) {
            report.status = LoadReport::Status::ok;
            return report;
        }
        flush();  // not of the asked type: the file decides, as it would without the wait
    }
    const std::string name(key);
    const fs::path file = folder() / name;
    std::error_code ec;
    if (!present(file)) {
        log::warning(kTag, "key '" + name + "' was never saved; reading the default");
        report.status = LoadReport::Status::missing;
        return report;
    }
    Element root;
    std::string raw, why;
    const bool readable = readKeyFile(file, raw, why);
    if (readable && decodeBytes(raw, root, why) && accept(root, why)) {
        report.status = LoadReport::Status::ok;
        return report;
    }
    report.reason = why;

    std::string line = "key '" + name + "' cannot be read (" + why + ")";
    if (config_.recover) {
        keepAside(file, readable ? &raw : nullptr);
        line += "; kept aside as " + name + ".corrupt";
    }
    const fs::path bak = sidecar(file, ".bak");
    std::string bakWhy;
    Element bakRoot;
    if (fs::is_regular_file(bak, ec) && decodeFile(bak, bakRoot, bakWhy) &&
        accept(bakRoot, bakWhy)) {
        report.status = LoadReport::Status::restoredFromBackup;
        std::string bakBytes;
        if (config_.recover && readWholeFile(bak, bakBytes) &&
            replaceFile(file, bakBytes, kTag, config_.writeHook, /*keepBackup=*/false)) {
            line += "; restored from " + name + ".bak";
        } else {
            line += "; read from " + name + ".bak";
        }
    } else {
        report.status = LoadReport::Status::unreadable;
        line += "; no readable backup, reading it as missing";
    }
    log::warning(kTag, line);
    return report;
}

namespace {
SaveStore*& globalStore() {
    static SaveStore* s = nullptr;
    return s;
}

// A clean exit (the end of main or exit()) writes every value saved before it. The
// store itself stays alive: code running later in the exit may still load.
void flushAtExit() {
    if (globalStore()) globalStore()->flush();
}

void installGlobal(Config config) {
    static const bool registered = (startCrypto(), std::atexit(flushAtExit) == 0);
    (void)registered;
    delete globalStore();
    globalStore() = new SaveStore(std::move(config));
}
}  // namespace

void configure(Config config) {
    installGlobal(std::move(config));
}

SaveStore& store() {
    if (!globalStore()) installGlobal(defaultConfig());
    return *globalStore();
}

}  // namespace ob::save
