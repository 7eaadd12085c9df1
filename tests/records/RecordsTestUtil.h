/*
 * Gives a test a save store in a freshly emptied folder of its own and deletes that folder when
 * the object is destroyed.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/save/SaveStore.h"

namespace ob::game::test {

class TempStore {
  public:
    TempStore() {
        // The process id keeps test programs that run side by side apart, and the counter
        // separates the stores within one process.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("ob-records-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        save::Config c = save::defaultConfig();
        c.baseFolder = path_;
        store_.emplace(c);
    }
    ~TempStore() {
        // With an error code, remove_all does not throw on a failed removal, which would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const save::SaveStore& store() const { return *store_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::optional<save::SaveStore> store_;
};

}  // namespace ob::game::test
