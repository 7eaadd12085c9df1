#include "TwoTreeBroadphase.h"

namespace ob::physics_detail {

namespace {

// Hands every leaf that overlaps a proxy's box to the pair cache.
struct PairAdder : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    explicit PairAdder(btDbvtBroadphase& bp) : broadphase(bp) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        broadphase.m_paircache->addOverlappingPair(pa, pb);
        ++broadphase.m_newpairs;
    }
};

}  // namespace

// The proxy's `stage` holds the index of its tree. The proxies are kept out of
// Bullet's stage lists, so the base never moves them from one tree to the other.
btBroadphaseProxy* TwoTreeBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int /*shapeType*/,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* /*dispatcher*/) {
    void* memory = btAlignedAlloc(sizeof(btDbvtProxy), 16);
    auto* p = new (memory)
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    p->m_uniqueId = ++m_gid;
    p->stage = isPlaced(collisionFilterGroup) ? kPlacedTree : kBodyTree;
    p->leaf = treeOf(*p).insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
    if (p->stage == kPlacedTree) m_fixedleft = m_sets[kPlacedTree].m_leaves;
    findPairsOf(*p);
    return p;
}

void TwoTreeBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    treeOf(*p).remove(p->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(p, dispatcher);
    btAlignedFree(p);
    m_needcleanup = true;
}

void TwoTreeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* /*dispatcher*/) {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    btDbvt& tree = treeOf(*p);
    bool moved = true;
    if (Intersect(p->leaf->volume, box))
        moved = tree.update(p->leaf, box, btVector3(0, 0, 0));  // false: still inside
    else
        tree.update(p->leaf, box);  // teleported
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    if (!moved) return;
    // Keeps the placed tree's incremental rebalancing going while its leaves move.
    if (p->stage == kPlacedTree) m_fixedleft = m_sets[kPlacedTree].m_leaves;
    m_needcleanup = true;
    findPairsOf(*p);
}

void TwoTreeBroadphase::findPairsOf(btDbvtProxy& p) {
    PairAdder adder(*this);
    btDbvt& bodies = m_sets[kBodyTree];
    bodies.collideTTpersistentStack(bodies.m_root, p.leaf, adder);
    if (p.stage == kPlacedTree) return;  // placed proxies never meet each other
    btDbvt& placed = m_sets[kPlacedTree];
    placed.collideTTpersistentStack(placed.m_root, p.leaf, adder);
}

}  // namespace ob::physics_detail
