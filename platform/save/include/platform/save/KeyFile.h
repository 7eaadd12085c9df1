#pragma once
// How one key's file is replaced so that a crash never loses the previous value.
//
// KEY.tmp is written in the same folder, flushed and fsynced; the previous KEY is
// kept as KEY.bak (a hard link, or a copy); KEY.tmp is renamed over KEY; the folder
// is fsynced. At every point either the old or the new content is readable under KEY.
#include <filesystem>
#include <functional>
#include <string_view>

namespace ob::save {

enum class WriteStep {
    createTmp,   // open KEY.tmp
    writeTmp,    // write the bytes (an interruption here leaves half of them)
    syncTmp,     // fsync KEY.tmp
    keepBackup,  // KEY -> KEY.bak
    replace,     // rename KEY.tmp over KEY
    syncFolder,  // fsync the folder
};
inline constexpr int writeStepCount = 6;

// Called before each step; returning false stops the write there, as a crash or a
// power cut would (tests only). The write then reports failure.
using WriteStepHook = std::function<bool(WriteStep)>;

// Replaces `target` with `bytes`. False (and one error line under `tag`) when a
// file operation fails; the old content then stays under `target`. Without
// keepBackup an existing KEY.bak is left as it is (restoring a key from its backup).
bool replaceFile(const std::filesystem::path& target, std::string_view bytes, std::string_view tag,
                 const WriteStepHook& hook = {}, bool keepBackup = true);

}  // namespace ob::save
