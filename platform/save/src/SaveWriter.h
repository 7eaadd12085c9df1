#pragma once
// Internal: the save store's writer thread. A save hands over the value's tree at
// once; the thread serialises, encodes and replaces the key's file in the order the
// keys were saved. Until its file is written, the newest value of a key is kept here
// so that loads read it. A key saved again before its turn is written once, with the
// newest value. Values are kept per file: the same key saved into two folders (the
// data folder changed) is two files, both written, and each folder reads its own.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/Log.h"
#include "platform/save/Serializer.h"

namespace ob::save {

class SaveWriter {
  public:
    // Writes one key's value to its file in `folder`; false (with the system's reason
    // in `error`) when the file could not be replaced. Runs on the writer thread; its
    // log lines are held for takeLogLines().
    using Write = std::function<bool(const std::filesystem::path& folder, const std::string& key,
                                     const Element& root, std::string& error)>;

    explicit SaveWriter(Write write);
    ~SaveWriter();  // writes everything still waiting
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the key's newest value for `folder` (replacing one still waiting there).
    void put(std::filesystem::path folder, std::string key, Element root);
    // The value saved last under the key in `folder` that is not yet on disk, or null.
    std::shared_ptr<const Element> unwritten(const std::filesystem::path& folder,
                                             std::string_view key) const;
    // Waits until every value put before the call is written (or failed). False when
    // a write failed since the last flush.
    bool flush();
    // The system's reason for the last failed write.
    std::string lastError() const;
    // The writes' log lines since the last call, for the saving thread to write.
    std::vector<log::Capture::Line> takeLogLines();

  private:
    struct Value {
        std::filesystem::path folder;
        std::string key;
        Element root;
    };
    // Where a value goes: its folder and key, the map's and the queue's key.
    using File = std::filesystem::path;
    void run();

    Write write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // work was put, or the writer must stop
    std::condition_variable idle_;  // a write finished
    std::map<File, std::shared_ptr<const Value>> waiting_;
    std::deque<File> order_;                // files of waiting_, oldest first
    File writingFile_;                      // the file being written
    std::shared_ptr<const Value> writing_;  // null while none is
    std::vector<log::Capture::Line> logLines_;
    bool stopping_ = false;
    bool failedSinceFlush_ = false;
    std::string lastError_;
    std::thread thread_;  // started by the first put
};

}  // namespace ob::save
