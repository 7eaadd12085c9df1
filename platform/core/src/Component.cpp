/*
 * Gives a behaviour its way to the engine: transform and engine are reached through owner_, so
 * those calls need an owner. Enabling and sequences are passed on to the Engine, which decides
 * when callbacks run, while tasks_ holds plain pointers to the sequences started for this
 * component. Animation events are looked up by name in animEvents_, and unbound names are ignored.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->scene().engine();
}

// Only a real change reaches the engine. Without an owner just the flag is stored, and
// deliverEnable() reads it later.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested_;
}

bool Component::beingDestroyed() const {
    return destroyRequested_ || (owner_ && owner_->beingDestroyed());
}

void Component::onAnimationEvent(const AnimationEvent& e) {
    auto it = animEvents_.find(e.name);
    if (it != animEvents_.end()) it->second(e);
}

void Component::bindAnimationEvent(std::string name,
                                   std::function<void(const AnimationEvent&)> fn) {
    animEvents_[std::move(name)] = std::move(fn);
}

bool Component::handlesAnimationEvent(std::string_view name) const {
    return animEvents_.find(std::string(name)) != animEvents_.end();
}

// Returns 0 when nothing starts, here or because the engine is handed an invalid sequence.
std::uint64_t Component::startSequence(std::string name, Sequence seq) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        log::warning("Sequence", "cannot start \"" + name + "\": " +
                                     (owner_ ? owner_->name() : std::string("?")) + " is inactive");
        return 0;
    }
    return engine().startSequence(*this, std::move(name), std::move(seq));
}

void Component::stopSequence(std::string_view name) {
    // Copy: stopping edits tasks_.
    auto tasks = tasks_;
    for (SequenceTask* t : tasks)
        if (t->name == name) engine().stopTask(*t);
}

void Component::stopSequence(std::uint64_t id) {
    auto tasks = tasks_;
    for (SequenceTask* t : tasks)
        if (t->id == id) engine().stopTask(*t);
}

void Component::stopAllSequences() {
    auto tasks = tasks_;
    for (SequenceTask* t : tasks) engine().stopTask(*t);
}

// A sequence that asked to stop itself no longer counts, though it stays in tasks_ until it next
// waits.
bool Component::isSequenceRunning(std::string_view name) const {
    for (const SequenceTask* t : tasks_)
        if (t->name == name && !t->finished && !t->stopRequested) return true;
    return false;
}

int Component::runningSequenceCount() const {
    int n = 0;
    for (const SequenceTask* t : tasks_)
        if (!t->finished && !t->stopRequested) ++n;
    return n;
}

}  // namespace ob
