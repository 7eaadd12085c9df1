/*
 * Poses a rig's parts from code instead of stored animation. In lateUpdate the rig asks source for
 * the current state and runs the pose function set for that name, or the default one. Parts are
 * looked up once and cached with their rest transforms, and poses are set relative to those, so
 * nothing accumulates between frames. Rigs that are out of view or at another level of detail are
 * posed on fewer frames.
 */
#include "platform/render/ProceduralRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LodGroup.h"
#include "platform/render/RenderSettings.h"

namespace ob {

void ProceduralRig::setPose(std::string stateName, Pose pose) {
    poses_[std::move(stateName)] = std::move(pose);
}

ProceduralRig::Bone* ProceduralRig::part(std::string_view path) {
    // A failed lookup is cached too, as an entry with a null transform, so it is neither searched
    // for nor warned about again.
    if (auto it = bones_.find(path); it != bones_.end())
        return it->second.transform ? &it->second : nullptr;
    Transform* t = transform().find(path);
    if (!t)
        log::warning("ProceduralRig", gameObject().name() + " has no part " + std::string(path));
    // The rest pose is whatever the part holds at its first lookup, so that must come before
    // anything moves it.
    Bone b{t, t ? t->localPosition() : Vec3{0}, t ? t->localRotation() : kIdentity};
    auto [it, _] = bones_.emplace(std::string(path), b);
    return t ? &it->second : nullptr;
}

Transform* ProceduralRig::bone(std::string_view path) {
    Bone* b = part(path);
    return b ? b->transform : nullptr;
}

void ProceduralRig::pose(Bone* b, Vec3 eulerDegrees, Vec3 offset) {
    if (!b) return;
    b->transform->setLocalPositionAndRotation(b->restPosition + offset,
                                              b->restRotation * fromEuler(eulerDegrees));
}

void ProceduralRig::resetPose() {
    // Covers the parts looked up so far; others have not been moved through pose.
    for (auto& [_, b] : bones_) {
        if (!b.transform) continue;
        b.transform->setLocalPositionAndRotation(b.restPosition, b.restRotation);
    }
}

namespace {
// Consecutive rigs get consecutive phases, so rigs built together (a crowd)
// pose their hidden frames in turn rather than all on the same frame.
std::uint32_t nextPhase() {
    static std::uint32_t next = 0;
    return next++;
}
}  // namespace

ProceduralRig::ProceduralRig() : phase_(nextPhase()) {}

bool ProceduralRig::posesThisFrame() const {
    return shownOrNear() || onHiddenPoseFrame();
}

bool ProceduralRig::onHiddenPoseFrame() const {
    if (hiddenPoseSeconds <= 0) return false;
    const float frameSeconds = std::max(engine().time().deltaTime, 1e-4f);
    // For example, 0.1 s at 60 frames per second gives an interval of 6, and rigs with consecutive
    // phases take turns over those 6 frames.
    const auto interval =
        static_cast<std::uint64_t>(std::max(1.0f, std::round(hiddenPoseSeconds / frameSeconds)));
    return (engine().time().frameCount + phase_) % interval == 0;
}

bool ProceduralRig::shownOrNear() const {
    const LodGroup* group = lod.get();
    if (!group) return true;
    const Camera* cam = Camera::main();
    if (!cam) return true;
    Vec3 centre = group->transform().position();
    Vec3 toCamera = cam->transform().position() - centre;
    // The cheap distance test comes first; a rig this close is posed even when off screen.
    if (glm::dot(toCamera, toCamera) <= poseWithin * poseWithin) return true;
    float bias = RenderSettings::of(engine()).quality().lodBias;
    if (group->levelFor(*cam, bias) != lodLevel) return false;
    Vec3 s = group->transform().lossyScale();
    float height = group->size * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return cam->seesSphere(centre, height);
}

void ProceduralRig::lateUpdate() {
    if (!source || !posesThisFrame()) return;
    last_ = source();
    auto it = poses_.find(last_.name);
    // The default pose may be empty, in which case the parts stay as they are.
    const Pose& p = it != poses_.end() ? it->second : defaultPose_;
    if (p) p(*this, last_.normalizedTime);
}

}  // namespace ob
