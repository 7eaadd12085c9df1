#pragma once
// A fresh empty folder under the system's temporary folder, removed with the
// object: every test that writes files (saves, preferences, data folders) gets
// its own, so tests running side by side never share one.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

namespace ob::test {

class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("outbreak-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                 "-" + std::to_string(rd()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace ob::test
