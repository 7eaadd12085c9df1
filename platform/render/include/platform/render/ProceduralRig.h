#pragma once
// Poses a character built from parts (pelvis, torso, head, limbs as child
// objects) from its animator's current state and time. Characters have no
// imported skeletons: each state name maps to a pose function that sets the
// parts' local rotations (and offsets) from the normalised time.
//
// The rig reads the animator through `source`, so it needs nothing from the
// animation library; it poses in lateUpdate, headless too (hit boxes on the
// limbs follow the pose).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {

class ProceduralRig : public Component {
  public:
    struct State {
        std::string name;          // the animator's current state
        float normalizedTime = 0;  // 0..1 per loop of the state (may run past 1)
    };
    // Sets parts through `rig` (bone(), rotate()) for the state's time.
    using Pose = std::function<void(ProceduralRig& rig, float normalizedTime)>;

    std::function<State()> source;
    void setPose(std::string stateName, Pose pose);
    // Used for states with no pose of their own.
    void setDefaultPose(Pose pose) { defaultPose_ = std::move(pose); }

    // A part by child path ("Torso/ArmL"); nullptr when missing.
    Transform* bone(std::string_view path);
    // Sets a part's local rotation to its rest rotation turned by Euler degrees,
    // and its local position to rest + offset (metres, parent space).
    void pose(std::string_view path, Vec3 eulerDegrees, Vec3 offset = Vec3{0});
    // Puts every part touched so far back to its rest pose.
    void resetPose();

    const State& lastState() const { return last_; }

    void lateUpdate() override;

  private:
    struct Bone {
        Transform* transform = nullptr;
        Vec3 restPosition{0};
        Quat restRotation = kIdentity;
    };
    Bone* find(std::string_view path);
    std::map<std::string, Pose, std::less<>> poses_;
    Pose defaultPose_;
    std::map<std::string, Bone, std::less<>> bones_;
    State last_;
};

}  // namespace ob
