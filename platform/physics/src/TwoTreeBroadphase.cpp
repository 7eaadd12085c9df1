#include "TwoTreeBroadphase.h"

namespace ob::physics_detail {

namespace {

// Hands every leaf that overlaps a proxy's box to the pair cache, but for two
// placed ones (a walker and the level piece it stands on, or a new placed collider
// among others).
struct PairAdder : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    explicit PairAdder(btDbvtBroadphase& bp) : broadphase(bp) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        if (TwoTreeBroadphase::isPlaced(*pa) && TwoTreeBroadphase::isPlaced(*pb)) return;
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
    p->stage = kSettledTree;
    p->leaf = m_sets[kSettledTree].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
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
    bool moved = moveBox(*p, box);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    if (!moved) return;
    m_needcleanup = true;
    findPairsOf(*p);
}

bool TwoTreeBroadphase::moveBox(btDbvtProxy& p, btDbvtVolume& box) {
    if (isPlaced(p) && p.stage == kSettledTree) {
        if (p.leaf->volume.Contain(box)) return false;
        startWalking(p, box);
        return true;
    }
    btDbvt& tree = treeOf(p);
    // A small move keeps the box Bullet's margin (gDbvtMargin, 5 cm) wider, as its
    // own broadphase does, so a walking box is not taken out and put back every step.
    if (Intersect(p.leaf->volume, box))
        return tree.update(p.leaf, box, btVector3(0, 0, 0), gDbvtMargin);
    tree.update(p.leaf, box);  // teleported
    return true;
}

void TwoTreeBroadphase::startWalking(btDbvtProxy& p, const btDbvtVolume& box) {
    m_sets[kSettledTree].remove(p.leaf);
    p.stage = kWalkersTree;
    p.leaf = m_sets[kWalkersTree].insert(box, &p);
    // Keeps the walkers' tree rebalancing (a share of its leaves each step) while
    // walkers join it.
    m_fixedleft = m_sets[kWalkersTree].m_leaves;
}

void TwoTreeBroadphase::findPairsOf(btDbvtProxy& p) {
    PairAdder adder(*this);
    btDbvt& settled = m_sets[kSettledTree];
    settled.collideTTpersistentStack(settled.m_root, p.leaf, adder);
    if (isPlaced(p)) return;  // walkers never meet one another
    btDbvt& walkers = m_sets[kWalkersTree];
    walkers.collideTTpersistentStack(walkers.m_root, p.leaf, adder);
}

}  // namespace ob::physics_detail
