#pragma once
// Poses a character built from parts (pelvis, torso, head, limbs as child
// objects) from its animator's current state and time. Characters have no
// imported skeletons: each state name maps to a pose function that sets the
// parts' local rotations (and offsets) from the normalised time.
//
// The rig reads the animator through `source`, so it needs nothing from the
// animation library; it poses in lateUpdate, headless too (hit boxes on the
// limbs follow the pose).
//
// A character drawn at several levels of detail has one rig per level. With
// `lod` set, a rig poses only while the main camera shows its level of that
// group in view (the quality level's LOD bias counts, as in the renderer), or
// while the camera is within `poseWithin` metres: the hit boxes of a character
// next to the player follow the pose even behind the camera.
//
// A rig whose parts carry hit boxes must follow the pose at any range, drawn or
// not, but not every frame: with `hiddenPoseSeconds` T > 0 a rig whose level is
// not shown (and outside `poseWithin`) still poses every N-th frame, N the
// frames of about T seconds at the current frame time (at least 1). Each rig has
// its own phase, so a crowd spreads that work evenly over the frames. Between
// those frames the parts keep their last local pose and move with the
// character, so a hit box lags its pose by at most about T seconds of
// animation, whatever the frame rate.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {

class LodGroup;

class ProceduralRig : public Component {
  public:
    struct State {
        std::string name;          // the animator's current state
        float normalizedTime = 0;  // 0..1 per loop of the state (may run past 1)
    };
    // Sets parts through `rig` (bone(), rotate()) for the state's time.
    using Pose = std::function<void(ProceduralRig& rig, float normalizedTime)>;

    ProceduralRig();

    std::function<State()> source;
    void setPose(std::string stateName, Pose pose);
    // Used for states with no pose of their own.
    void setDefaultPose(Pose pose) { defaultPose_ = std::move(pose); }

    // A posable part and the rest pose it was found in.
    struct Bone {
        Transform* transform = nullptr;
        Vec3 restPosition{0};
        Quat restRotation = kIdentity;
    };
    // The part at a child path ("Torso/ArmL"), found once and kept for the rig's
    // life: poses that run every frame hold it instead of the path. nullptr (and
    // one warning) when missing.
    Bone* part(std::string_view path);
    // A part's transform by child path; nullptr when missing.
    Transform* bone(std::string_view path);
    // Sets a part's local rotation to its rest rotation turned by Euler degrees,
    // and its local position to rest + offset (metres, parent space). A null
    // part is left alone.
    static void pose(Bone* part, Vec3 eulerDegrees, Vec3 offset = Vec3{0});
    void pose(std::string_view path, Vec3 eulerDegrees, Vec3 offset = Vec3{0}) {
        pose(part(path), eulerDegrees, offset);
    }
    // Puts every part touched so far back to its rest pose.
    void resetPose();

    const State& lastState() const { return last_; }

    Ref<LodGroup> lod;            // none: poses every frame
    std::size_t lodLevel = 0;     // the level of `lod` this rig's parts draw
    float poseWithin = 0;         // metres from the main camera inside which it always poses
    float hiddenPoseSeconds = 0;  // seconds between poses while not shown; 0: never

    // Whether this frame's lateUpdate poses (see above).
    bool posesThisFrame() const;

    void lateUpdate() override;

  private:
    bool shownOrNear() const;
    bool onHiddenPoseFrame() const;

    std::map<std::string, Pose, std::less<>> poses_;
    Pose defaultPose_;
    std::map<std::string, Bone, std::less<>> bones_;
    State last_;
    std::uint32_t phase_;  // frame offset of this rig's hidden poses
};

}  // namespace ob
