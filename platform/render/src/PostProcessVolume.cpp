/*
 * Holds a post-processing profile and finds the volume that applies to the current engine.
 */
#include "platform/render/PostProcessVolume.h"

#include "Registry.h"
#include "platform/core/Engine.h"

namespace ob {

using Volumes = detail::Registry<PostProcessVolume>;

PostProcessVolume::PostProcessVolume() : profile_(std::make_shared<PostProcessProfile>()) {}

void PostProcessVolume::setSharedProfile(std::shared_ptr<PostProcessProfile> p) {
    // A null argument gives a fresh default profile, so profile_ is not left null.
    profile_ = p ? std::move(p) : std::make_shared<PostProcessProfile>();
}

void PostProcessVolume::onEnable() {
    Volumes::add(this);
}
void PostProcessVolume::onDisable() {
    Volumes::remove(this);
}
PostProcessVolume::~PostProcessVolume() {
    Volumes::remove(this);
}

PostProcessVolume* PostProcessVolume::active() {
    if (!Engine::hasCurrent()) return nullptr;
    Engine* engine = &Engine::current();
    PostProcessVolume* best = nullptr;
    // Only a strictly higher priority replaces best, so on a tie the earlier registry entry stays;
    // removal moves the last entry forward, so that need not be the first enabled.
    for (PostProcessVolume* v : Volumes::all())
        if (&v->engine() == engine && v->isActiveAndEnabled() &&
            (!best || v->priority > best->priority))
            best = v;
    return best;
}

}  // namespace ob
