// Obstacles opening spawn areas, explosive barrels, doors and trigger relays.
#include <memory>

#include "game/missions/interactables/TriggerEventScript.h"
#include "game/missions/interactables/animDoor.h"
#include "game/missions/interactables/barrel.h"
#include "game/missions/interactables/removeobstacle.h"
#include "game/records/ZombieRecord.h"
#include "missions/interactables/InteractableRig.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/SphereCollider.h"

namespace ob::game::test {
namespace {

// ---- obstacles ----

class ObstacleTest : public InteractableRig {
  protected:
    GameObject* site = nullptr;  // the obstacle's topmost object
    removeobstacle* obstacle = nullptr;
    Animator* animator = nullptr;
    GameObject* lock = nullptr;
    GameObject* effect = nullptr;

    void SetUp() override {
        // Cleared before as well as after each test, so that handlers left by another test cannot
        // hear this obstacle open.
        ZombieRecord::clearAll();
        buildWith([&](Scene& scene) {
            // The animator sits on this root and the removeobstacle component on a child, so the
            // obstacle has to reach upwards to play its unlocking, and has to take the root with
            // it when it goes.
            site = &scene.create("Barricade Site");
            auto controller = std::make_shared<AnimatorController>();
            controller->addTrigger("unlock");
            AnimatorLayer& base = controller->addLayer("Base");
            base.addState("locked");
            base.addState("unlocking", 1.5f);
            base.addAnyStateTransition("unlocking").when("unlock");
            animator = &site->addComponent<Animator>(controller);
            GameObject& o = makePoint(scene, "Obstacle", site);
            o.addComponent<AudioSource>(AudioClip::silence("gear", 1));
            obstacle = &o.addComponent<removeobstacle>();
            obstacle->areacode = 2;
            lock = &scene.create("Lock Icon", &o);
            effect = &scene.create("Burst", &o);
            // Starts hidden, so finding it active later proves that clearing switched it on.
            effect->setActive(false);
            obstacle->lockIcon = lock;
            obstacle->thunderParticles = effect;
        });
        // Enough for one clearing: 1500 less the price of 1000 leaves the 500 checked below.
        hud->gold = 1500;
    }
    void TearDown() override { ZombieRecord::clearAll(); }
};

TEST_F(ObstacleTest, PromptsOnlyWhileLocked) {
    enter();
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(promptText(), "to clear obsticles [coin 1000]");
    leave();
    EXPECT_FALSE(promptShown());
    enter();
    move->Action();
    EXPECT_FALSE(promptShown());
    leave();
    EXPECT_FALSE(promptShown()) << "a cleared obstacle no longer toggles the prompt";
}

TEST_F(ObstacleTest, ClearingOpensTheAreaBeforeTheObstacleGoes) {
    std::vector<int> opened;
    bool standingWhenOpened = false;
    // The handler runs inside Action() and notes the state at that very moment. If the lock were
    // hidden or the site's destruction requested before the event was raised, the flag would stay
    // false.
    ZombieRecord::Unlockarea.add([&](int area) {
        opened.push_back(area);
        standingWhenOpened = !site->destroyRequested() && lock->activeSelf();
    });
    // Both objects are destroyed while the test runs, so the later checks go through Refs and not
    // through the raw pointers.
    Ref<GameObject> siteRef = site, effectRef = effect;
    enter();
    move->Action();
    // No frame has run since Action(), so this and the checks down to the trigger hold only if
    // clearing does its work within the call.
    EXPECT_EQ(opened, std::vector<int>{2});
    EXPECT_TRUE(standingWhenOpened);
    EXPECT_EQ(hud->gold, 500);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->parent(), nullptr) << "the burst outlives the obstacle";
    EXPECT_TRUE(animator->getBool("unlock"));

    seconds(1.1);
    EXPECT_FALSE(effectRef) << "the burst is removed after 1 s";
    EXPECT_TRUE(siteRef);
    // The steps close in on the 2.7 s delay: 1.1 + 1.5 = 2.6 s, when the site must still stand,
    // then 0.2 more makes 2.8 s, when it must be gone.
    seconds(1.5);
    EXPECT_TRUE(siteRef);
    seconds(0.2);
    EXPECT_FALSE(siteRef) << "the whole obstacle goes 2.7 s after clearing";
}

TEST_F(ObstacleTest, ShortOfGoldKeepsItLocked) {
    // One coin short of the price of 1000, the closest amount that must still be refused.
    hud->gold = 999;
    int raised = 0;
    ZombieRecord::Unlockarea.add([&](int) { ++raised; });
    enter();
    move->Action();
    EXPECT_TRUE(freaking->isPlaying());
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(hud->gold, 999);
}

// ---- barrels ----

class CrabDouble : public Component, public CrabMonsterTarget {
  public:
    // One entry for each expl() call, holding its damage, so a test can check how often the blast
    // struck as well as how hard.
    std::vector<int> blasts;
    void instBlood(Vec3, Vec3, int) override {}
    void expl(int dmg) override { blasts.push_back(dmg); }
};

class BarrelTest : public InteractableRig {
  protected:
    // The Refs can be tested after their objects are destroyed. `component` is a plain pointer and
    // must not be used once a frame has removed the barrel.
    struct Placed {
        barrel* component;
        Ref<GameObject> object, wreck, blast;
    };
    std::vector<Placed> barrels;
    CrabDouble* crab = nullptr;

    void place(Scene& scene, Vec3 at) {
        GameObject& o = scene.create("Barrel");
        o.setTag("barrel");
        o.transform().setPosition(at);
        o.addComponent<CapsuleCollider>().setRadius(0.3f);
        auto& b = o.addComponent<barrel>();
        // The wreck and the blast begin as inactive children of the barrel. An explosion has to
        // activate them and also detach them, or they would be destroyed along with it.
        GameObject& wreck = scene.create("Wreck", &o);
        wreck.setActive(false);
        GameObject& blast = scene.create("Explosion", &o);
        blast.setActive(false);
        b.burnedBarr = &wreck;
        b.explosion = &blast;
        barrels.push_back({&b, &o, &wreck, &blast});
    }
    // Barrels at x = 20 + each offset, a crab monster made of two colliders at
    // x = `crabAt`; the player stands at kAway.
    void layOut(std::vector<float> offsets, float crabAt = 60) {
        buildWith([=, this](Scene& scene) {
            for (float dx : offsets) place(scene, {20 + dx, 1, 0});
            GameObject& c = scene.create("Crab Monster");
            c.transform().setPosition({crabAt, 1, 0});
            crab = &c.addComponent<CrabDouble>();
            c.addComponent<SphereCollider>();
            // A second collider under the same monster, half a metre along +X. A blast that
            // touches both colliders must still reach the one CrabDouble only once.
            GameObject& leg = scene.create("Leg", &c);
            leg.transform().setLocalPosition({0.5f, 0, 0});
            leg.addComponent<SphereCollider>();
        });
    }
    // Meant for the moment after a hit, before a frame runs: the barrel is then marked for
    // destruction but still exists, so its Ref can be followed.
    bool exploded(const Placed& b) const {
        return b.object->destroyRequested() && b.wreck->activeSelf() && b.blast->activeSelf() &&
               !b.wreck->parent() && !b.blast->parent();
    }
};

TEST_F(BarrelTest, ThreeHitsExplodeIt) {
    layOut({0});
    Placed& b = barrels[0];
    b.component->healthDec();
    b.component->healthDec();
    EXPECT_EQ(b.component->health, 1);
    EXPECT_FALSE(b.object->destroyRequested());
    b.component->healthDec();
    EXPECT_TRUE(exploded(b));
    // The barrel is only marked for destruction at this point, so its component can still be
    // called. Health must stay at 0 and not drop to -1.
    b.component->healthDec();
    EXPECT_EQ(b.component->health, 0) << "an exploded barrel takes no more hits";
    // One frame carries out the requested destruction.
    frames(1);
    EXPECT_FALSE(b.object);
    EXPECT_TRUE(b.wreck) << "the wreck stays";
    seconds(5.2);
    EXPECT_FALSE(b.blast) << "the explosion effect clears away";
}

TEST_F(BarrelTest, NeighboursTakeAHitAndThoseOnTheirLastHitGoOffToo) {
    // 0 and 1 are 2 m apart, 2 is 2.5 m from 1 (4.5 m from 0), 3 is far away.
    layOut({0, 2, 4.5f, 20});
    // The single hit below takes barrel 0 from 1 to 0. Its blast takes barrel 1 from 1 to 0, and
    // that second blast takes barrel 2 from 3 to 2. Barrel 2 loses just one because barrel 0 is
    // too far off to reach it. Barrel 3 stands 15.5 m beyond barrel 2 and keeps its 3. All of this
    // happens within one healthDec() call, with no frame between.
    barrels[1].component->health = 1;
    barrels[2].component->health = 3;
    barrels[0].component->health = 1;
    barrels[0].component->healthDec();
    EXPECT_TRUE(exploded(barrels[0]));
    EXPECT_TRUE(exploded(barrels[1])) << "a barrel on its last hit explodes in turn";
    EXPECT_EQ(barrels[2].component->health, 2) << "the chain reaches on from the second barrel";
    EXPECT_EQ(barrels[3].component->health, 3);
}

TEST_F(BarrelTest, TheBlastHurtsThePlayerAndTheCrabMonsterOnceEach) {
    struct Case {
        float playerDistance, crabDistance;
        float expectedHealth;
        std::vector<int> expectedBlasts;
    };
    // The first case puts both within reach: the player loses 30 and the monster takes 1000 once.
    // In the second, 3.6 m for the player and 4.5 m for the monster are both too far for any harm.
    for (const Case& c : {Case{2, 2.2f, 70, {1000}}, Case{3.6f, 4.5f, 100, {}}}) {
        // place() appends to this list and building a new scene does not empty it, so without this
        // barrels[0] would still be the barrel of the previous case.
        barrels.clear();
        // The monster goes on the -X side of the barrel and the player on the +X side. In the
        // first case they are at x = 17.8 and x = 22, with the barrel at 20.
        layOut({0}, 20 - c.crabDistance);
        walkTo({20 + c.playerDistance, 1, 0});
        barrels[0].component->health = 1;
        barrels[0].component->healthDec();
        steps(2);
        EXPECT_FLOAT_EQ(hud->Health, c.expectedHealth)
            << "player " << c.playerDistance << " m away";
        EXPECT_EQ(crab->blasts, c.expectedBlasts) << "crab " << c.crabDistance << " m away";
    }
}

// ---- doors and trigger relays ----

class DoorAndRelayTest : public InteractableRig {};

TEST_F(DoorAndRelayTest, DoorOpensWhileThePlayerStandsInIt) {
    animDoor* door = nullptr;
    Animator* animator = nullptr;
    AudioSource* sound = nullptr;
    buildWith([&](Scene& scene) {
        auto controller = std::make_shared<AnimatorController>();
        controller->addBool("open");
        AnimatorLayer& base = controller->addLayer("Base");
        base.addState("closed");
        base.addState("opened");
        // The two transitions test the same bool both ways, so the state follows `open` without
        // any other input.
        base.addTransition("closed", "opened").when("open", AnimatorCondition::isTrue);
        base.addTransition("opened", "closed").when("open", AnimatorCondition::isFalse);
        GameObject& o = makePoint(scene, "Door");
        sound = &o.addComponent<AudioSource>();
        animator = &o.addComponent<Animator>(controller);
        door = &o.addComponent<animDoor>();
        door->open = AudioClip::silence("door_open", 1);
    });
    // The test never sets `anm`, so the door must have found the Animator on its own object.
    EXPECT_EQ(door->anm.get(), animator);
    enter();
    // The bool changes as soon as the player is inside, while the state name is only checked once
    // the blend is over.
    EXPECT_TRUE(animator->getBool("open"));
    EXPECT_TRUE(sound->isPlaying());
    steps(20);  // past the 0.25 s blend
    EXPECT_EQ(animator->currentStateName(), "opened");
    leave();
    EXPECT_FALSE(animator->getBool("open"));
    steps(20);
    EXPECT_EQ(animator->currentStateName(), "closed");
}

TEST_F(DoorAndRelayTest, RelayFiresOnlyForItsTag) {
    TriggerEventScript* relay = nullptr;
    GameObject* crate = nullptr;
    buildWith([&](Scene& scene) {
        relay = &makePoint(scene, "Relay").addComponent<TriggerEventScript>();
        relay->Tag = "Player";
        crate = &scene.create("Crate");
        // The crate starts well away from the relay, so that moving it there later is a real entry
        // into the trigger.
        crate->transform().setPosition({30, 1, 0});
        crate->addComponent<BoxCollider>();
        // With no gravity the crate stays where it is put instead of falling out of the trigger.
        crate->addComponent<Rigidbody>().setUseGravity(false);
    });
    int entered = 0, left = 0;
    relay->EnterEvent.add([&] { ++entered; });
    relay->ExitEvent.add([&] { ++left; });
    // The crate has a collider and a body like any visitor, so only its missing tag can keep the
    // relay silent.
    crate->transform().setPosition(kAtPoint);
    steps(3);
    EXPECT_EQ(entered, 0) << "an untagged body passes unnoticed";
    enter();
    // The crate is still inside, so a count of 1 belongs to the player alone, and so does the
    // single exit below.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 0);
    leave();
    EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace ob::game::test
