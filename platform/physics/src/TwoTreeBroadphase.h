#pragma once
// The broadphase of the physics world: Bullet's bounding-volume trees, split so
// that colliders which walk about without a body never meet one another.
//
// A pair needs at least one side that belongs to a body (see pairAllowed): two
// colliders without one (the level, and whatever game code moves by hand, such as a
// crowd's hit boxes) never meet. Such a "placed" collider starts in the settled
// tree, with the bodies; once it moves it goes to the walkers' tree for good. A
// walker that moves is looked up only in the settled tree (bodies, and the few
// level pieces it stands on); a body is looked up in both. So the pairs of two
// walkers are never visited, however densely they stand, and a world without
// walkers is searched as Bullet's own broadphase searches it. Pairs of two placed
// colliders found on the way are dropped before the pair filter. Rays and overlap
// queries walk both trees.
//
// A proxy is placed when its collision filter group holds kPlacedGroup. Boxes get
// the margin Bullet's own broadphase gives them, no more: a fatter box would hand
// rays more shapes to test.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace ob::physics_detail {

class TwoTreeBroadphase : public btDbvtBroadphase {
  public:
    static constexpr int kSettledTree = DYNAMIC_SET;
    static constexpr int kWalkersTree = FIXED_SET;
    static constexpr int kPlacedGroup = btBroadphaseProxy::StaticFilter;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    static bool isPlaced(const btDbvtProxy& p) {
        return (p.m_collisionFilterGroup & kPlacedGroup) != 0;
    }

  private:
    btDbvt& treeOf(const btDbvtProxy& p) { return m_sets[p.stage]; }
    // Moves the box of `p` within its tree; false when the new box lies inside the
    // old one (nothing to look up).
    bool moveBox(btDbvtProxy& p, btDbvtVolume& box);
    // A placed collider that moved leaves the settled tree for the walkers'.
    void startWalking(btDbvtProxy& p, const btDbvtVolume& box);
    // Adds the pairs of `p` with the leaves it may meet.
    void findPairsOf(btDbvtProxy& p);
};

}  // namespace ob::physics_detail
