#pragma once
// The downwash of a spinning main rotor: trees below the helicopter bend away
// from it and shiver, and dust blows out from the ground under it. Strength
// grows with the rotor's speed and fades with distance and height.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ob {
class ParticleSystem;
namespace ui {
class Spinner;
}
}  // namespace ob

namespace ob::game {

class RotorWash : public Component {
  public:
    static constexpr float kReach = 22;        // metres across the ground
    static constexpr float kHeight = 26;       // metres above a tree where the wash dies out
    static constexpr float kMaxLean = 14;      // degrees a tree bends right under the rotor
    static constexpr float kDustHeight = 9;    // metres above the ground where dust stops
    static constexpr float kFullSpeed = 1000;  // rotor degrees per second

    Ref<ui::Spinner> rotor;
    std::vector<Ref<GameObject>> trees;
    Ref<ParticleSystem> dust;  // moved to the ground under the helicopter

    void start() override;
    void update() override;

  private:
    void bendTrees(float strength, Vec3 at);
    void blowDust(float strength, Vec3 at);

    std::vector<Quat> upright_;  // each tree's own rotation
    float time_ = 0;
};

}  // namespace ob::game
