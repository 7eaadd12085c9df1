#pragma once
// A list of listeners raised in the order they were added.
//
// The listener list is taken as it stands when a raise begins: a listener added
// or removed by another listener during a raise takes effect from the next raise.
// Raising with no listener does nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ob {

template <class... Args>
class EventHub {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId add(Listener fn) {
        ListenerId id = ++lastId_;
        auto next = std::make_shared<Entries>(*current());
        next->push_back({id, std::make_shared<Listener>(std::move(fn))});
        entries_ = std::move(next);
        return id;
    }

    // Unknown ids are ignored.
    void remove(ListenerId id) {
        auto next = std::make_shared<Entries>(*current());
        next->erase(
            std::remove_if(next->begin(), next->end(), [id](const Entry& e) { return e.id == id; }),
            next->end());
        entries_ = std::move(next);
    }

    void raise(Args... args) {
        // Holding the snapshot keeps it alive even if a listener edits the hub.
        std::shared_ptr<const Entries> snapshot = entries_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) (*e.fn)(args...);
    }

    void clear() { entries_.reset(); }
    std::size_t size() const { return entries_ ? entries_->size() : 0; }

  private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> fn;
    };
    using Entries = std::vector<Entry>;

    std::shared_ptr<const Entries> current() const {
        static const auto empty = std::make_shared<const Entries>();
        return entries_ ? entries_ : empty;
    }

    std::shared_ptr<const Entries> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace ob
