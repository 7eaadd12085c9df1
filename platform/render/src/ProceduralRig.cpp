/*
 * Animates named parts by code: each late update reads a state from source and runs the pose
 * function registered under that state's name, or the default one.
 */
#include "platform/render/ProceduralRig.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {

void ProceduralRig::setPose(std::string stateName, Pose pose) {
    poses_[std::move(stateName)] = std::move(pose);
}

ProceduralRig::Bone* ProceduralRig::find(std::string_view path) {
    if (auto it = bones_.find(path); it != bones_.end())
        return it->second.transform ? &it->second : nullptr;
    Transform* t = transform().find(path);
    if (!t)
        log::warning("ProceduralRig", gameObject().name() + " has no part " + std::string(path));
    // The rest pose is whatever the part holds at its first lookup, so look it up before anything
    // moves it. Misses are stored as well, so the warning appears once per path.
    Bone b{t, t ? t->localPosition() : Vec3{0}, t ? t->localRotation() : kIdentity};
    auto [it, _] = bones_.emplace(std::string(path), b);
    return t ? &it->second : nullptr;
}

Transform* ProceduralRig::bone(std::string_view path) {
    Bone* b = find(path);
    return b ? b->transform : nullptr;
}

void ProceduralRig::pose(std::string_view path, Vec3 eulerDegrees, Vec3 offset) {
    Bone* b = find(path);
    if (!b) return;
    // Built from the rest pose, not the current one, so repeated calls do not add up.
    b->transform->setLocalPositionAndRotation(b->restPosition + offset,
                                              b->restRotation * fromEuler(eulerDegrees));
}

void ProceduralRig::resetPose() {
    for (auto& [_, b] : bones_) {
        if (!b.transform) continue;
        b.transform->setLocalPositionAndRotation(b.restPosition, b.restRotation);
    }
}

void ProceduralRig::lateUpdate() {
    if (!source) return;
    last_ = source();
    auto it = poses_.find(last_.name);
    const Pose& p = it != poses_.end() ? it->second : defaultPose_;
    // Parts the pose function leaves untouched keep their last placement unless it calls
    // resetPose.
    if (p) p(*this, last_.normalizedTime);
}

}  // namespace ob
