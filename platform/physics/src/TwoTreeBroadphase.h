#pragma once
// The broadphase of the physics world: Bullet's bounding-volume trees, split by
// what a proxy can ever touch.
//
// A pair needs at least one side that belongs to a body (see pairAllowed): two
// colliders that are only placed by their transforms (the level, and whatever game
// code walks about by hand, such as a crowd's hit boxes) never meet each other.
// Such proxies live in a tree of their own, the "placed" tree, and when one moves it
// is looked up only against the "body" tree; a body's proxy is looked up against
// both. The pairs that can never be allowed are so never visited, however densely
// the placed colliders stand; rays and overlap queries walk both trees as before.
//
// A proxy goes to the placed tree when its collision filter group holds
// kPlacedGroup. Boxes are kept exact (no margin), as Bullet's own broadphase keeps
// them: a fatter box would hand rays more shapes to test.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace ob::physics_detail {

class TwoTreeBroadphase : public btDbvtBroadphase {
  public:
    static constexpr int kBodyTree = DYNAMIC_SET;
    static constexpr int kPlacedTree = FIXED_SET;
    static constexpr int kPlacedGroup = btBroadphaseProxy::StaticFilter;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    // Leaves in each tree, for tests and tools.
    int bodyLeaves() const { return m_sets[kBodyTree].m_leaves; }
    int placedLeaves() const { return m_sets[kPlacedTree].m_leaves; }

  private:
    static bool isPlaced(int collisionFilterGroup) {
        return (collisionFilterGroup & kPlacedGroup) != 0;
    }
    btDbvt& treeOf(const btDbvtProxy& p) { return m_sets[p.stage]; }
    // Adds the pairs of `p` with the leaves it may meet.
    void findPairsOf(btDbvtProxy& p);
};

}  // namespace ob::physics_detail
