/*
 * Implements coroutines that run as tasks and can await one another or a timed wait. Awaiting a
 * child passes the task down and records the parent to resume; when the child ends, control
 * returns to that parent, and the outermost sequence marks the task finished.
 */
#include "platform/core/Sequence.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ob {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // Returning the parent's handle resumes it directly, without deepening the call stack through
    // nested sequences.
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrowing is the way to sort the current exception by type; none leaves this function.
        throw;
    } catch (const std::exception& e) {
        log::error("Sequence", std::string("stopped by an error: ") + e.what());
    } catch (...) {
        log::error("Sequence", "stopped by an unknown error");
    }
    if (task) task->finished = true;
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Clearing the source keeps its destructor from destroying the same coroutine frame twice.
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    // Set before the child starts, because a WaitFor inside it needs the task to schedule itself.
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

void WaitFor::await_suspend(Sequence::Handle h) {
    SequenceTask* task = h.promise().task;
    // Schedules the innermost sequence that is waiting, not the task's outer one. Without a task
    // nothing is scheduled and the sequence stays suspended.
    if (task) Engine::current().scheduleWait(*task, *this, h);
}

}  // namespace ob
