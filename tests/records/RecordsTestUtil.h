#pragma once
// A save store in its own temporary folder, for the records tests.
#include <filesystem>
#include <optional>

#include "platform/save/SaveStore.h"
#include "support/TempFolder.h"

namespace ob::game::test {

class TempStore {
  public:
    TempStore() {
        save::Config c = save::defaultConfig();
        c.baseFolder = folder_.path();
        store_.emplace(c);
    }
    const save::SaveStore& store() const { return *store_; }
    const std::filesystem::path& path() const { return folder_.path(); }

  private:
    ob::test::TempFolder folder_;
    std::optional<save::SaveStore> store_;
};

}  // namespace ob::game::test
