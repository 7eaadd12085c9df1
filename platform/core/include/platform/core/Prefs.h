#pragma once
// The small preference store: integers, floats and strings by key.
//
// Stored as prefs.txt in the data folder (one "kind key value" line each) and
// written atomically on every change, so a crash never leaves it half-written.
// A missing key reads as 0 (or the given default); an unreadable line is logged
// and skipped.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace ob {

class Prefs {
  public:
    // Loads from `file` (empty: DataDir::path() / "prefs.txt").
    explicit Prefs(std::filesystem::path file = {});

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    void persist() const;
    struct Value {
        char kind;  // 'i', 'f' or 's'
        std::string text;
    };
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace ob
