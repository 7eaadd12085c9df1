#pragma once
// How one key's file is replaced so that a crash never loses the previous value:
// the data folder's atomic write (KEY.tmp, fsync, KEY.bak, rename, fsync of the
// folder), keeping the previous value as KEY.bak by default. At every point either
// the old or the new content is readable under KEY.
#include <filesystem>
#include <string_view>

#include "platform/core/DataDir.h"

namespace ob::save {

using ob::WriteStep;
using ob::writeStepCount;
using ob::WriteStepHook;

// Replaces `target` with `bytes`. False (and one error line under `tag`) when a
// file operation fails; the old content then stays under `target`. Without
// keepBackup an existing KEY.bak is left as it is (restoring a key from its backup).
inline bool replaceFile(const std::filesystem::path& target, std::string_view bytes,
                        std::string_view tag, const WriteStepHook& hook = {},
                        bool keepBackup = true, std::string* error = nullptr) {
    return writeFileAtomically(target, bytes, keepBackup, tag, hook, error);
}

}  // namespace ob::save
