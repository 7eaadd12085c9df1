/*
 * Drives the enabled Animators and then the enabled Animations, which add themselves to the two
 * lists in onEnable. Disabling one only nulls its slot, so indices stay valid while handlers run,
 * and onAnimate() removes the holes once both passes are over.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace ob {

template <class T>
void AnimationSystem::remove(std::vector<T*>& list, T* item) {
    // Leaves a hole while advancing (a handler may disable another animator).
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) *it = nullptr;
}

// The template body lives in this source file, so the two instantiations that Animator.cpp and
// Animation.cpp link against are named here.
template void AnimationSystem::remove(std::vector<Animator*>&, Animator*);
template void AnimationSystem::remove(std::vector<Animation*>&, Animation*);

void AnimationSystem::onAnimate(float dt) {
    // Index loops: handlers may enable animators, which then wait for the next frame.
    const std::size_t animators = animators_.size();
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = animators_[i];
        // Read at its turn, so an animator disabled by an earlier handler in this pass is skipped.
        if (!a) continue;
        const float step = a->updateMode() == Animator::UpdateMode::unscaledTime
                               ? a->engine().time().unscaledDeltaTime
                               : dt;
        a->advance(step);
    }
    const std::size_t animations = animations_.size();
    for (std::size_t i = 0; i < animations; ++i)
        if (Animation* a = animations_[i]) a->advance(dt);
    std::erase(animators_, nullptr);
    std::erase(animations_, nullptr);
}

// Holes are not counted, which matters when a handler asks in the middle of a pass.
int AnimationSystem::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(),
                                          [](const Animator* a) { return a != nullptr; }));
}

}  // namespace ob
