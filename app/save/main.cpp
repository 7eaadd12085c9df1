// outbreak-save [--data-dir DIR] list | get KEY | set KEY FILE|- | check
//
// Exit status: 0 success; 1 a bad, missing or undecodable key (one-line reason on
// standard error); 2 bad usage. Reading commands never change the folder.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"

namespace {

using namespace ob;

// Prints the problem, if there is one, and the usage, then returns the status so that callers can
// report and leave in one statement.
int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "outbreak-save: " << problem << "\n";
    std::cerr
        << "usage: outbreak-save [--data-dir DIR] list\n"
           "       outbreak-save [--data-dir DIR] get KEY\n"
           "       outbreak-save [--data-dir DIR] set KEY FILE   (FILE '-' reads standard input)\n"
           "       outbreak-save [--data-dir DIR] check\n";
    return 2;
}

// The counterpart of usage() for status 1. The line starts with the key, or with the folder when
// that is what failed.
int fail(std::string_view key, const std::string& reason) {
    std::cerr << key << ": " << reason << "\n";
    return 1;
}

// The game's keys first, in table order, then any other key files.
std::vector<std::string> orderedKeys(const save::SaveStore& store) {
    // The first pass walks the table and picks the keys that are present, the second adds those
    // the table doesn't know in the store's own order. With a table of A, B and a store holding X,
    // B, A the result is A, B, X.
    std::vector<std::string> present = store.keys(), out;
    for (const game::KeyInfo& k : game::keyTable)
        for (const std::string& p : present)
            if (p == k.key) out.push_back(p);
    for (const std::string& p : present)
        if (!game::findKey(p)) out.push_back(p);
    return out;
}

// Decodes a key and, for the game's keys, reads it as its type.
bool decodeKey(const save::SaveStore& store, std::string_view key, save::Element& root,
               std::string& why) {
    if (!store.readElement(key, root, why)) return false;
    if (const game::KeyInfo* info = game::findKey(key))
        return game::validateKeyValue(*info, root, why);
    // A key outside the table has no type to be checked against, so decoding is enough. list and
    // check therefore treat it as good.
    return true;
}

// One line: the text of a primitive, the compact XML of a record.
std::string oneLine(const save::Element& root) {
    // A nil value has no children either; without the test for it, it could print as bare text and
    // look like an empty string.
    if (root.children.empty() && !root.schemaNamespaces && !root.nil) return root.text;
    return save::XmlSerializer::compact(root);
}

// A bad key doesn't stop the listing: it gets a line with its reason and only turns the final
// status to 1.
int list(const save::SaveStore& store) {
    int status = 0;
    for (const std::string& key : orderedKeys(store)) {
        save::Element root;
        std::string why;
        if (decodeKey(store, key, root, why)) {
            std::cout << key << " " << oneLine(root) << "\n";
        } else {
            std::cout << key << " ? (" << why << ")\n";
            status = 1;
        }
    }
    return status;
}

// Reads the key twice, once as the text to print and once through decodeKey to check it. Both come
// before any output, so a key that fails leaves standard output empty and a script can't capture a
// bad value.
int get(const save::SaveStore& store, const std::string& key) {
    save::Element root;
    std::string why, xml;
    if (!store.readSerialized(key, xml, why)) return fail(key, why);
    if (!decodeKey(store, key, root, why)) return fail(key, why);
    std::cout << xml;
    // Adds a line end only where the text lacks one. The empty test must come first, since back()
    // on an empty string is undefined.
    if (xml.empty() || xml.back() != '\n') std::cout << "\n";
    return 0;
}

int set(const save::SaveStore& store, const std::string& key, const std::string& file) {
    std::string bytes;
    // A file that is really named "-" can still be given as "./-".
    if (file == "-") {
        std::ostringstream ss;
        // Empty input puts `ss` in a failed state, but str() still returns an empty string, and
        // deserialize below then decides about it.
        ss << std::cin.rdbuf();
        bytes = ss.str();
    } else if (!readWholeFile(file, bytes)) {
        return fail(key, "cannot read " + file);
    }
    save::Element root;
    std::string why;
    // The whole input is parsed before anything is written, so malformed XML leaves the stored key
    // as it was.
    if (!store.serializer().deserialize(bytes, root, why)) return fail(key, why);
    // Only keys in the table can be written, because saveKeyValue needs the key's KeyInfo. For any
    // other key malformed XML is reported first, and well-formed XML ends in the refusal below.
    if (const game::KeyInfo* info = game::findKey(key)) {
        if (!game::saveKeyValue(store, *info, root, why)) return fail(key, why);
        return 0;
    }
    return fail(key, "not a key of the game; nothing written");
}

// Prints the bad keys and a closing count. Five keys of which one can't be decoded give "5 keys, 1
// bad" and status 1; a folder without keys gives "0 keys, 0 bad" and status 0.
int check(const save::SaveStore& store) {
    int bad = 0, total = 0;
    for (const std::string& key : orderedKeys(store)) {
        ++total;
        save::Element root;
        std::string why;
        if (!decodeKey(store, key, root, why)) {
            std::cout << key << ": " << why << "\n";
            ++bad;
        }
    }
    std::cout << total << " keys, " << bad << " bad\n";
    return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path folder;
    // The folder option is recognised only in front of the command: "list --data-dir X" ends as a
    // bad command line. Erasing it leaves the command at args[0] for the code below.
    if (args.size() >= 2 && args[0] == "--data-dir") {
        folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    } else if (!args.empty() && args[0].rfind("--data-dir=", 0) == 0) {
        // 11 is the length of "--data-dir=", so "--data-dir=saves" gives "saves". With nothing
        // after the equals sign the folder stays empty and DataDir::path() is used.
        folder = args[0].substr(11);
        args.erase(args.begin());
    }
    if (args.empty()) return usage("no command");
    ob::log::setQuiet(true);  // the store's warnings would repeat the tool's own lines
    ob::save::Config config = ob::save::defaultConfig();
    config.baseFolder = folder.empty() ? ob::DataDir::path() : folder;
    config.recover = false;
    const std::string& cmd = args[0];
    if ((cmd == "list" || cmd == "check") && args.size() == 1) {
        // With the error code is_directory doesn't throw, and a folder that can't be examined
        // counts as missing. A mistyped folder is thus reported with status 1 before a store is
        // opened on it. get and set skip this test.
        std::error_code ec;
        if (!std::filesystem::is_directory(config.baseFolder, ec))
            return fail(config.baseFolder.string(), "no such folder");
        ob::save::SaveStore store(config);
        return cmd == "list" ? list(store) : check(store);
    }
    if ((cmd == "get" && args.size() == 2) || (cmd == "set" && args.size() == 3)) {
        // Checked before a store is opened. A malformed key is a mistake on the command line, so
        // it gives status 2, not 1.
        if (!ob::save::SaveStore::isValidKey(args[1]))
            return usage("invalid key '" + args[1] + "'");
        ob::save::SaveStore store(config);
        if (cmd == "get") return get(store, args[1]);
        // A write clears what an interrupted save left behind, as the game does.
        store.removeStaleTemporaries();
        return set(store, args[1], args[2]);
    }
    return usage("bad command line");
}
