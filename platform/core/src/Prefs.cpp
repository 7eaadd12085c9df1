/*
 * Keeps key and value settings in memory and mirrors them to a text file. Construction loads the
 * file; the setters and successful deletes write the whole file again at once, so there is no
 * separate save step. An entry is one line holding a kind letter, the key and the value, with key
 * and value escaped. Values are held as text and converted when read.
 */
#include "platform/core/Prefs.h"

#include <charconv>
#include <sstream>

#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

constexpr std::string_view kTag = "Prefs";

// Keys and string values are stored escaped so a newline or space in them
// cannot break the one-entry-per-line form.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            // The backslash itself must be escaped, or a literal \n in a value would come back as
            // a newline.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case ' ':
                out += "\\s";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        // Other characters stand for themselves, which is how a doubled backslash becomes one
        // again.
        out += next == 'n' ? '\n' : next == 's' ? ' ' : next;
    }
    return out;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void Prefs::load() {
    // An empty path selects the default file in the data directory, and persist later writes to
    // the same place.
    if (file_.empty()) file_ = DataDir::path() / "prefs.txt";
    std::string text;
    // With no readable file the store simply starts empty.
    if (!readWholeFile(file_, text)) return;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind, key, value;
        fields >> kind >> key;
        // Takes the rest of the line after the separating space. An entry with no value ends up as
        // an empty string.
        std::getline(fields >> std::ws, value);
        if ((kind != "i" && kind != "f" && kind != "s") || key.empty()) {
            log::warning(kTag, "skipping unreadable line " + std::to_string(lineNumber) + " of " +
                                   file_.string());
            continue;
        }
        // If a key occurs twice, the later line wins. Lines skipped above are not kept, so the
        // next persist writes the file without them.
        values_[unescape(key)] = {kind[0], unescape(value)};
    }
}

void Prefs::persist() const {
    std::string text;
    for (const auto& [key, value] : values_)
        text += std::string(1, value.kind) + " " + escape(key) + " " + escape(value.text) + "\n";
    writeFileAtomically(file_, text, false, kTag);
}

// Ignores the stored kind and parses the leading number: text "3.7" reads as 3. Text that does not
// start with a number, or a number too large for int, gives the fallback.
int Prefs::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int out = fallback;
    const std::string& t = it->second.text;
    if (std::from_chars(t.data(), t.data() + t.size(), out).ec != std::errc{}) return fallback;
    return out;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    float out = fallback;
    const std::string& t = it->second.text;
    if (std::from_chars(t.data(), t.data() + t.size(), out).ec != std::errc{}) return fallback;
    return out;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second.text;
}

void Prefs::setInt(std::string_view key, int value) {
    values_[std::string(key)] = {'i', std::to_string(value)};
    persist();
}

void Prefs::setFloat(std::string_view key, float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, independent of locale. No
    // terminator is added, so the string is built from the returned end.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    values_[std::string(key)] = {'f', std::string(buffer, end)};
    persist();
}

void Prefs::setString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = {'s', std::string(value)};
    persist();
}

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // A missing key returns early and avoids a needless file write.
    if (it == values_.end()) return;
    values_.erase(it);
    persist();
}

void Prefs::deleteAll() {
    values_.clear();
    persist();
}

}  // namespace ob
