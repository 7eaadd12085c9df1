/*
 * Hands saved values from the calling thread to one background thread through a map of newest
 * values and a queue of files, both guarded by one mutex. A value moves from the map to the
 * in-progress slot and is dropped once its write returns, so a lookup can find it at either stage.
 * Flushing waits until the queue and that slot are both empty.
 */
#include "SaveWriter.h"

#include <iterator>
#include <utility>

namespace ob::save {

SaveWriter::SaveWriter(Write write) : write_(std::move(write)) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::put(std::filesystem::path folder, std::string key, Element root) {
    File file = folder / key;
    auto value =
        std::make_shared<const Value>(Value{std::move(folder), std::move(key), std::move(root)});
    {
        std::lock_guard lock(mutex_);
        // A file already waiting keeps its place: saving A, B, A writes the newer A, then B.
        auto [it, fresh] = waiting_.try_emplace(file, value);
        if (fresh)
            order_.push_back(std::move(file));
        else
            it->second = std::move(value);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

std::shared_ptr<const Element> SaveWriter::unwritten(const std::filesystem::path& folder,
                                                     std::string_view key) const {
    const File file = folder / key;
    std::lock_guard lock(mutex_);
    std::shared_ptr<const Value> value;
    if (auto it = waiting_.find(file); it != waiting_.end())
        value = it->second;
    else if (writing_ && writingFile_ == file)
        value = writing_;
    if (!value) return nullptr;
    // Shares ownership of the whole Value, so the tree outlives its write while a reader holds it.
    return {value, &value->root};
}

bool SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    // The queue is already empty during the last write, so writing_ must be checked too.
    idle_.wait(lock, [this] { return order_.empty() && !writing_; });
    const bool ok = !failedSinceFlush_;
    failedSinceFlush_ = false;
    return ok;
}

std::string SaveWriter::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

std::vector<log::Capture::Line> SaveWriter::takeLogLines() {
    std::lock_guard lock(mutex_);
    return std::exchange(logLines_, {});
}

void SaveWriter::run() {
    log::Hold held;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stopping still writes what waits: nothing saved before the end is lost.
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (order_.empty()) return;
        writingFile_ = std::move(order_.front());
        order_.pop_front();
        auto it = waiting_.find(writingFile_);
        writing_ = std::move(it->second);
        waiting_.erase(it);

        // Saves and lookups go on during the slow write; only this thread changes writing_, so it
        // stays put while unlocked.
        lock.unlock();
        std::string error;
        const bool ok = write_(writing_->folder, writing_->key, writing_->root, error);
        std::vector<log::Capture::Line> lines = held.take();
        lock.lock();

        logLines_.insert(logLines_.end(), std::make_move_iterator(lines.begin()),
                         std::make_move_iterator(lines.end()));
        if (!ok) {
            failedSinceFlush_ = true;
            lastError_ = std::move(error);
        }
        // A value whose write failed is dropped as well, not retried.
        writing_.reset();
        writingFile_.clear();
        idle_.notify_all();
    }
}

}  // namespace ob::save
