#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Door::open() {
//       co_await wait(3.0f);        // game seconds; stands still while the time scale is 0
//       co_await waitReal(0.5f);    // real seconds; runs on while paused
//       co_await nextFrame();       // the next rendered frame
//       co_await endOfFrame();      // after rendering, this frame
//       co_await waitUntil([&] { return ready; });
//       co_await otherSequence();   // runs a nested sequence to its end
//   }
//   startSequence("rise", rise());
//
// A started sequence runs at once up to its first wait. Waits resume in the
// frame's sequence phase (after update, before late update); end-of-frame waits
// after rendering. A wait never resumes in the frame it began, except end of frame.
// Sequences stop when stopped by name or all at once, and when their owner's
// object is deactivated or destroyed. A sequence that stops its own owner's
// sequences runs on to its next wait and then ends.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace ob {

class Component;
struct SequenceTask;

class [[nodiscard]] Sequence {
  public:
    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a sequence runs it inside the caller's sequence.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

enum class WaitKind : std::uint8_t { none, gameTime, realTime, nextFrame, endOfFrame, until };

// The awaitable behind wait(), waitReal(), nextFrame(), endOfFrame() and waitUntil().
struct WaitFor {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

inline WaitFor wait(double gameSeconds) {
    return {WaitKind::gameTime, gameSeconds, {}};
}
inline WaitFor waitReal(double realSeconds) {
    return {WaitKind::realTime, realSeconds, {}};
}
inline WaitFor nextFrame() {
    return {WaitKind::nextFrame, 0, {}};
}
inline WaitFor endOfFrame() {
    return {WaitKind::endOfFrame, 0, {}};
}
// Checked once per frame in the sequence phase.
inline WaitFor waitUntil(std::function<bool()> condition) {
    return {WaitKind::until, 0, std::move(condition)};
}

// One running top-level sequence. Owned by the engine's scheduler.
struct SequenceTask {
    Component* owner = nullptr;
    std::string name;
    std::uint64_t id = 0;
    Sequence root;
    std::coroutine_handle<> leaf;  // the innermost coroutine waiting
    WaitKind waiting = WaitKind::none;
    double wakeAt = 0;
    std::function<bool()> condition;
    std::uint64_t scheduledFrame = 0;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

}  // namespace ob
