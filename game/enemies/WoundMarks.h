#pragma once
// Where an enemy is shot it bleeds: a dark wound stays on the body part the
// bullet struck and moves with it as it walks, falls and lies. A body keeps
// its last few wounds; older ones move to the newest places.
#include <cstddef>
#include <vector>

#include "game/weapons/HitTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class LodGroup;
class MeshRenderer;
}  // namespace ob

namespace ob::game {

class WoundMarks : public Component, public WoundTarget {
  public:
    // The parts that can carry a wound (not the head: a head shot bursts it).
    std::vector<Ref<MeshRenderer>> parts;
    // Wounds draw with the detailed model only (none: always).
    Ref<LodGroup> lod;
    std::size_t maxMarks = 5;

    void wound(Vec3 point, Vec3 direction) override;
    std::size_t markCount() const { return marks_.size(); }
    // The part the mark `i` sits on.
    const GameObject* markedPart(std::size_t i) const;

  private:
    // Where the wound goes: a part, a point on its box's face and that face's outward axis,
    // all in the part's own space.
    struct Spot {
        MeshRenderer* part = nullptr;
        Vec3 at{0};
        Vec3 out{0};
    };
    Spot spotFor(Vec3 point, Vec3 inward) const;
    GameObject& takeMark();
    std::vector<Ref<GameObject>> marks_;
    std::size_t next_ = 0;  // the oldest mark, reused once all are out
};

}  // namespace ob::game
