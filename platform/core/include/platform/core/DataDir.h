#pragma once
// The folder that holds everything persistent: saved records, preferences, the log.
//
// Chosen in this order: an explicit override (the --data-dir option), the
// OUTBREAK_DATA_DIR environment variable, $XDG_DATA_HOME/outbreak,
// $HOME/.local/share/outbreak. The folder is created on first use.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ob {

class DataDir {
  public:
    // Overrides the folder for this process (empty restores the default rules).
    static void set(const std::filesystem::path& folder);
    // The folder in force, created if missing.
    static std::filesystem::path path();
};

// The file operations of an atomic write, in order.
enum class WriteStep {
    createTmp,   // open target.tmp
    writeTmp,    // write the bytes (an interruption here leaves half of them)
    syncTmp,     // fsync target.tmp
    keepBackup,  // target -> target.bak
    replace,     // rename target.tmp over target
    syncFolder,  // fsync the folder
};
inline constexpr int writeStepCount = 6;

// Called before each step; returning false stops the write there, as a crash or a
// power cut would (tests only). The write then reports failure.
using WriteStepHook = std::function<bool(WriteStep)>;

// Writes `bytes` to `target` so that a crash at any point leaves either the old
// or the new content readable: writes target.tmp, flushes and fsyncs it, renames
// it over the target and fsyncs the folder. With keepBackup the previous content
// is kept as target.bak first (a hard link, or a copy); without it an existing
// .bak is left as it is. Returns false (and logs under `tag`) on failure; the old
// content then stays in place, and `error` (when given) holds the system's reason.
// The temporary is created exclusively and never through a symbolic link; one left
// in the way is removed first.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         bool keepBackup, std::string_view tag, const WriteStepHook& hook = {},
                         std::string* error = nullptr);

// Reads a whole regular file; false when it cannot be opened or is anything else (a
// folder, a FIFO, a device: never waited on), with the reason in `why`.
bool readWholeFile(const std::filesystem::path& file, std::string& out);
bool readWholeFile(const std::filesystem::path& file, std::string& out, std::string& why);

}  // namespace ob
