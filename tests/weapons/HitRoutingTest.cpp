// The hit routing table across tags and projectile kinds: bullets, the four
// pellets of a shotgun shell, the rocket's burst and direct hit, the crab
// monster's rule, coins, impact effects and pushes.
#include <algorithm>
#include <map>
#include <set>

#include "WeaponRig.h"
#include "game/player/PlayerContracts.h"
#include "game/player/StressReceiver.h"
#include "game/vocabulary/WorldNames.h"
#include "game/weapons/BulletShotGunScript.h"
#include "game/weapons/HitTargets.h"
#include "game/weapons/LauncerBullet.h"

namespace ob::game {
namespace {

using test::WeaponRig;

// What the struck things were told, in order.
std::vector<std::string> calls;

// The fakes stand in for the game's targets, and each writes one line to `calls`: its name, then
// the damage and the part struck where the interface passes them. The rocket burst test cuts a
// line at its first space and reads a number right after it, so the walker's and the dog's names
// must stay one word with the damage second.
struct FakeWalker : Component, WalkingZombieTarget {
    void damage(int a, bool head) override {
        calls.push_back("walker " + std::to_string(a) + (head ? " head" : " body"));
    }
};
struct FakeWanderer : Component, WanderingZombieTarget {
    void hit(int d) override { calls.push_back("wanderer " + std::to_string(d)); }
};
struct FakeDog : Component, ZombieDogTarget {
    void damage(int a) override { calls.push_back("dog " + std::to_string(a)); }
};
struct FakeBoss : Component, ZombieBossTarget {
    void damage(int a, bool head) override {
        calls.push_back("boss " + std::to_string(a) + (head ? " head" : " body"));
    }
};
struct FakeGhoul : Component, GhoulTarget {
    void damage(int a, bool head) override {
        calls.push_back("ghoul " + std::to_string(a) + (head ? " head" : " body"));
    }
};
// A stand-in for the crab monster boss, which is built elsewhere.
struct FakeCrab : Component, CrabMonsterTarget {
    // The two vectors are ignored, so the tests check that the crab bled and for how much, but not
    // where.
    void instBlood(Vec3, Vec3, int d) override {
        calls.push_back("crab blood " + std::to_string(d));
    }
    void expl(int d) override { calls.push_back("crab expl " + std::to_string(d)); }
};
struct FakeCarZombie : Component, CarChaseZombieTarget {
    // The flag goes into the text, so a row that expects plain "car" also checks that the bullet
    // passes false.
    void decHealth(bool inst) override { calls.push_back(inst ? "car inst" : "car"); }
};
// A barrel is told of a blow without an amount, so the tests count its lines instead of adding up
// damage.
struct FakeBarrel : Component, ExplosiveBarrelTarget {
    void healthDec() override { calls.push_back("barrel"); }
};
struct FakeTutorial : Component, TutorialProgress {
    void nextlvl() override { calls.push_back("tutorial"); }
};

// What target() can put on its host object. A new value needs its own case in the switch there,
// which has no default. FakeTutorial has no value here because its test adds it to the player.
enum class Part { walker, wanderer, dog, boss, ghoul, crab, car, barrel, animator };

// A practice target's poses, chosen by the integer "state".
SharedAnimatorController targetController() {
    auto c = std::make_shared<AnimatorController>();
    // The route sets this integer by name and the practice target test reads it back, so one state
    // is enough and no transitions are needed.
    c->addInt("state");
    c->addLayer("Base").addState("stand", 1, true);
    return c;
}

// The constructor registers the projectiles and effects as templates. A test then builds a scene
// around target(), launches a projectile, lets frames pass and compares three records: `calls` for
// what the targets were told, `coins` for what was paid, and `effects` for what was spawned.
class HitRoutingTest : public WeaponRig {
  protected:
    HitRoutingTest() {
        // `calls` is shared by the whole file and outlives each fixture, so lines from the test
        // before would show up here if it were not emptied.
        calls.clear();
        for (const char* fx : {"Decal", "Blood", "Water", "Metal", "Concrete", "Dirt", "Glass",
                               "Rock", "Tree", "Wood", "Blast"})
            engine->addTemplate(std::string("Fx") + fx, [this, fx](GameObject& root) {
                // Runs when an effect is instantiated, not when its template is registered, so
                // `effects` lists spawned effects in order. `fx` is captured by value and points
                // to a string literal, which is still valid after the loop.
                effects.push_back({fx, &root});
            });
        // Bullet and shell share these names, so both spawn the same recorded effects. The colours
        // are left at their defaults, which the barrel test relies on.
        auto fxSettings = [](ImpactSettings& s) {
            s.decalHitWall = "FxDecal";
            s.bloodEffect = "FxBlood";
            s.WaterEffect = "FxWater";
            s.MetalEffect = "FxMetal";
            s.ConcreteEffect = "FxConcrete";
            s.DirtEffect = "FxDirt";
            s.GlassEffect = "FxGlass";
            s.RockEffect = "FxRock";
            s.TreeEffect = "FxTree";
            s.WoodEffect = "FxWood";
            // This is the gap seen in the position check: the target's front face is at z 4.0, so
            // a decal is expected at 3.95.
            s.floatInfrontOfWall = 0.05f;
        };
        engine->addTemplate("Shot", [fxSettings](GameObject& root) {
            auto& b = root.addComponent<BulletScript>();
            // This is the 35 in the expected lines. The shell's damage is not set here, so the 60
            // expected from pellets is the component's own default.
            b.dmg = 35;
            b.ignoreLayer = layers::bit(layers::Player);
            fxSettings(b);
        });
        engine->addTemplate("Shell", [fxSettings](GameObject& root) {
            auto& shell = root.addComponent<BulletShotGunScript>();
            shell.ignoreLayer = layers::bit(layers::Player);
            fxSettings(shell);
        });
        engine->addTemplate("Rocket", [](GameObject& root) {
            // Only the blast is named, so a rocket is recorded as a single "Blast" whatever the
            // tag it strikes.
            root.addComponent<LauncerBullet>().blast = "FxBlast";
        });
    }

    // A 2 m box tagged `tag` whose centre is 5 m ahead, with `parts` on it (or,
    // with `onParent`, on a parent object above it).
    GameObject& target(Scene& scene, const std::string& tag, std::vector<Part> parts,
                       bool onParent = false, Vec3 at = {0, 1, 5}) {
        GameObject& holder = scene.create("Holder");
        holder.transform().setPosition(at);
        GameObject& o = scene.create("Target", onParent ? &holder : nullptr);
        o.setTag(tag);
        o.transform().setPosition(at);
        // With the centre at z 5, half of 2 m puts the front face at z 4, where the effects are
        // expected to sit.
        o.addComponent<BoxCollider>().setSize(Vec3{2});
        o.addComponent<MeshRenderer>(mesh::share(mesh::box(Vec3{2})));
        // With `onParent` the tag and collider stay on the child while the fakes sit above it, so
        // a route passes only if it searches upward from the collider it hit.
        GameObject& host = onParent ? holder : o;
        for (Part p : parts) {
            switch (p) {
                case Part::walker:
                    host.addComponent<FakeWalker>();
                    break;
                case Part::wanderer:
                    host.addComponent<FakeWanderer>();
                    break;
                case Part::dog:
                    host.addComponent<FakeDog>();
                    break;
                case Part::boss:
                    host.addComponent<FakeBoss>();
                    break;
                case Part::ghoul:
                    host.addComponent<FakeGhoul>();
                    break;
                case Part::crab:
                    host.addComponent<FakeCrab>();
                    break;
                case Part::car:
                    host.addComponent<FakeCarZombie>();
                    break;
                case Part::barrel:
                    host.addComponent<FakeBarrel>();
                    break;
                case Part::animator:
                    host.addComponent<Animator>(targetController());
                    break;
            }
        }
        // This is the tagged object with the collider, not the host, so a caller after a part on
        // the parent has to look upward, as the practice target test does.
        return o;
    }

    // Fires one projectile from the player's eye height straight ahead.
    void fire(const char* projectile) {
        engine->instantiate(projectile, {0, 1, 0}, kIdentity);
        frames(2);
    }

    struct Effect {
        std::string kind;
        // A Ref turns empty once its object is destroyed, so a test can detect an effect that has
        // already gone instead of following a stale pointer.
        Ref<GameObject> object;
    };
    std::vector<Effect> effects;
};

// Each row is one shot at a fresh target. For example, "ZombieHead" with a walker on the parent
// must give exactly "walker 35 head", one payment of 20 and one blood effect. Whole lists are
// compared, so an extra call or payment fails as well as a missing one.
TEST_F(HitRoutingTest, BulletRoutesByTheHitObjectsTag) {
    struct Case {
        const char* tag;
        std::vector<Part> parts;
        bool onParent;
        std::vector<std::string> calls;
        std::vector<int> coins;
        const char* effect;  // "" for none
    } cases[] = {
        {"ZombieHead", {Part::walker}, true, {"walker 35 head"}, {20}, "Blood"},
        {"ZombieHead", {Part::boss}, true, {"boss 35 head"}, {20}, "Blood"},
        {"ZombieHead", {Part::ghoul}, true, {"ghoul 35 head"}, {20}, "Blood"},
        {"Zombie", {Part::walker}, false, {"walker 35 body"}, {10}, "Blood"},
        {"Zombie", {Part::wanderer}, false, {"wanderer 35"}, {10}, "Blood"},
        {"Zombie", {}, false, {}, {10}, "Blood"},  // no zombie there: still paid
        {"zombiedog", {Part::dog}, true, {"dog 35"}, {10}, "Blood"},
        {"zombieboss", {Part::ghoul}, true, {"ghoul 35 body"}, {10}, "Blood"},
        {"barrel", {Part::barrel}, false, {"barrel"}, {}, "Metal"},
        {"CarZombie", {Part::car}, false, {"car"}, {}, ""},
        {"Metal", {}, false, {}, {}, "Metal"},
        {"Water", {}, false, {}, {}, "Water"},
        {"Concrete", {}, false, {}, {}, "Concrete"},
        {"Dirt", {}, false, {}, {}, "Dirt"},
        {"Rock", {}, false, {}, {}, "Rock"},
        {"Tree", {}, false, {}, {}, "Tree"},
        {"Wood", {}, false, {}, {}, "Wood"},
        {"Glass", {}, false, {}, {}, "Glass"},
        {"Destructible", {}, false, {}, {}, "Decal"},
        {"Untagged", {}, false, {}, {}, ""},
        // The crab bleeds whatever the tag, except through the boss's row.
        {"Metal", {Part::crab}, true, {"crab blood 35"}, {}, "Metal"},
        {"zombieboss", {Part::boss, Part::crab}, true, {"boss 35 body"}, {10}, "Blood"},
    };
    for (const Case& c : cases) {
        // The loop runs within one fixture, so all three records still hold the previous row's
        // results and must be emptied before the next shot.
        calls.clear();
        coins.clear();
        effects.clear();
        GameObject* hit = nullptr;
        build([&](Scene& scene) { hit = &target(scene, c.tag, c.parts, c.onParent); });
        frames(1);
        fire("Shot");
        EXPECT_EQ(calls, c.calls) << c.tag;
        EXPECT_EQ(coins, c.coins) << c.tag;
        if (*c.effect == 0) {
            EXPECT_TRUE(effects.empty()) << c.tag;
            continue;
        }
        ASSERT_EQ(effects.size(), 1u) << c.tag;
        EXPECT_EQ(effects[0].kind, c.effect) << c.tag;
        GameObject* fx = effects[0].object.get();
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->parent(), hit) << c.tag;  // moves with what it struck
        // Facing out of the surface; decals and glass stand off it a little.
        EXPECT_NEAR(fx->transform().forward().z, -1, 1e-3) << c.tag;
        bool standsOff = std::string(c.effect) == "Decal" || std::string(c.effect) == "Glass";
        EXPECT_NEAR(fx->transform().position().z, standsOff ? 3.95f : 4.0f, 1e-3) << c.tag;
    }
}

TEST_F(HitRoutingTest, BulletOnAPracticeTargetSetsItsPoseAndAdvancesTheTutorial) {
    GameObject* hit = nullptr;
    build([&](Scene& scene) { hit = &target(scene, "Tutorial", {Part::animator}, true); });
    // Progress is reported on the player, not on the target, so the fake goes there while the
    // animator sits on the target's parent.
    player->addComponent<FakeTutorial>();
    frames(1);
    fire("Shot");
    EXPECT_EQ(calls, std::vector<std::string>{"tutorial"});
    EXPECT_EQ(hit->getComponentInParent<Animator>()->getInteger("state"), 2);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].kind, "Wood");
}

TEST_F(HitRoutingTest, ThreeBulletsOnABarrelStepItsGlowAndItsHealth) {
    GameObject* barrel = nullptr;
    build([&](Scene& scene) { barrel = &target(scene, "barrel", {Part::barrel}); });
    frames(1);
    // A default-constructed settings object supplies the expected colours, which match because the
    // shot's template leaves them alone.
    ImpactSettings colours;
    std::vector<Vec4> glow;
    for (int i = 0; i < 3; ++i) {
        fire("Shot");
        glow.push_back(barrel->getComponent<MeshRenderer>()->material().getColor("_EmissionColor"));
    }
    // The glow is read after each shot, so the order counts: risk, danger, then back to the
    // default on the third.
    EXPECT_EQ(glow, (std::vector<Vec4>{colours.risk, colours.danger, colours.def}));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(HitRoutingTest, BulletPushesTheBodyItHitsAndVanishesAfterItsFirstHit) {
    Rigidbody* body = nullptr;
    build([&](Scene& scene) {
        GameObject& crate = scene.create("Crate");
        crate.setTag("Wood");
        crate.transform().setPosition({0, 1, 5});
        crate.addComponent<BoxCollider>().setSize(Vec3{0.6f});
        body = &crate.addComponent<Rigidbody>();
        // Without gravity the push is the main thing that can move the crate, and it stays in the
        // line of fire until the shot arrives.
        body->setUseGravity(false);
        body->setMass(50);
    });
    frames(1);
    GameObject* shot = engine->instantiate("Shot", {0, 1, 0}, kIdentity);
    // The shot is created here and not through fire() to keep a handle on it. The Ref can be
    // tested after the shot is destroyed, which the raw pointer cannot.
    Ref<GameObject> shotRef = shot;
    frames(2);
    EXPECT_FALSE(shotRef);
    EXPECT_GT(body->velocity().z, 0.1f);
}

TEST_F(HitRoutingTest, BulletThatMeetsNothingGoesWithoutEffects) {
    build();
    frames(1);
    Ref<GameObject> shot = engine->instantiate("Shot", {0, 1, 0}, fromEuler(-30, 0, 0));
    // The two checks bracket the lifetime of a shot that hits nothing: still there after three
    // frames, gone 0.1 s later.
    frames(3);
    EXPECT_TRUE(shot);
    seconds(0.1);
    EXPECT_FALSE(shot);
    EXPECT_TRUE(effects.empty());
}

TEST_F(HitRoutingTest, AllFourPelletsOnOneBodyDealFourBlowsAndFortyCoins) {
    build([&](Scene& scene) { target(scene, "Zombie", {Part::walker}); });
    frames(1);
    fire("Shell");
    // All four must land: an offset of at most 0.1 per metre ahead drifts at most 0.4 m over the 4
    // m to the face, well inside the box's 1 m half-width. Each pellet pays separately, hence four
    // tens and not one forty.
    EXPECT_EQ(calls, std::vector<std::string>(4, "walker 60 body"));
    EXPECT_EQ(coins, std::vector<int>(4, 10));
    EXPECT_EQ(effects.size(), 4u);
}

TEST_F(HitRoutingTest, PelletRaysLeaveAlongTheirFourOffsets) {
    build();
    frames(1);
    auto& shell = engine->instantiate("Shell")->getComponent<BulletShotGunScript>()->gameObject();
    auto* s = shell.getComponent<BulletShotGunScript>();
    // No frame has run since the shell was created, so the offsets must already be set by then.
    for (float r :
         {s->randx, s->randy, s->randx1, s->randy1, s->randx2, s->randy2, s->randx3, s->randy3}) {
        EXPECT_GE(r, 0.005f);
        EXPECT_LE(r, 0.1f);
    }
    // The comparison is exact, so the directions must not be normalised. The third ray swaps its
    // pair: randx1 0.02 and randy1 0.05 give (0.05, 0.02, 1).
    auto dirs = s->pelletDirections({0, 0, 1});
    EXPECT_EQ(dirs[0], Vec3(s->randx, s->randy, 1));
    EXPECT_EQ(dirs[1], Vec3(-s->randx2, -s->randy2, 1));
    EXPECT_EQ(dirs[2], Vec3(s->randy1, s->randx1, 1));
    EXPECT_EQ(dirs[3], Vec3(-s->randx3, -s->randy3, 1));
}

// The same four pellets reach the crab a different number of times by tag: one through the car
// row, three through the decal row and all four on metal.
TEST_F(HitRoutingTest, PelletsSpareTheCrabThroughTheCarAndDecalRowsByRay) {
    struct Case {
        const char* tag;
        int crabCalls;
    } cases[] = {{"CarZombie", 1}, {"Destructible", 3}, {"Metal", 4}};
    for (const Case& c : cases) {
        calls.clear();
        build([&](Scene& scene) { target(scene, c.tag, {Part::crab}, true); });
        frames(1);
        fire("Shell");
        int crab = 0;
        for (const std::string& call : calls) crab += call == "crab blood 60";
        EXPECT_EQ(crab, c.crabCalls) << c.tag;
    }
}

TEST_F(HitRoutingTest, RocketBurstHurtsEachColliderInRangeByItsTag) {
    build([&](Scene& scene) {
        target(scene, "Zombie", {Part::walker}, false, {0, 1, 8});
        target(scene, "ZombieHead", {Part::walker}, true, {0, 3.5f, 9});
        target(scene, "zombiedog", {Part::dog}, true, {2.5f, 1, 9});
        target(scene, "zombieboss", {Part::boss}, true, {-2.5f, 1, 9});  // not hurt by blasts
        target(scene, "Zombie", {Part::walker}, false, {0, 1, 30});      // out of range
    });
    frames(1);
    // The rocket flies along its local x axis, so this turn sends it toward +z, into the walker
    // whose near face is at z 7.
    engine->instantiate("Rocket", {0, 1, 5}, fromEuler(0, -90, 0));  // local x points ahead
    seconds(1.5);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].kind, "Blast");
    std::map<std::string, int> kinds;
    for (const std::string& call : calls) {
        std::string kind = call.substr(0, call.find(' '));
        // stoi stops at the first character that is not a digit, so "walker 95 head" yields 95.
        int dmg = std::stoi(call.substr(call.find(' ') + 1));
        EXPECT_GE(dmg, 80) << call;
        EXPECT_LT(dmg, 120) << call;
        // Head blows get their own key and "body" is dropped. Counting by key avoids depending on
        // the order in which the blast visits the colliders.
        ++kinds[kind + (call.ends_with("head") ? " head" : "")];
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"walker", 1}, {"walker head", 1}, {"dog", 1}}));
    // Sorted for the same reason: 10 for the walker, 10 for the dog and 20 for the head, with
    // nothing for the boss or the distant walker.
    std::vector<int> sorted = coins;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{10, 10, 20}));
}

TEST_F(HitRoutingTest, RocketStrikingABarrelBlowsItAtOnceAndTheCrabTakesItsBlast) {
    for (Part what : {Part::barrel, Part::crab}) {
        calls.clear();
        // High above the floor, so the struck thing is the only collider in range
        // (the direct strike repeats once per collider in range).
        build([&](Scene& scene) {
            target(scene, what == Part::barrel ? "barrel" : "Metal", {what}, what == Part::crab,
                   {0, 10, 8});
        });
        frames(1);
        engine->instantiate("Rocket", {0, 10, 5}, fromEuler(0, -90, 0));
        seconds(1.5);
        // One rocket must give the barrel three blows, as many as three separate bullets do, while
        // the crab gets a single fixed 60 instead of the 80 to 119 dealt to zombies.
        if (what == Part::barrel)
            EXPECT_EQ(calls, std::vector<std::string>(3, "barrel"));
        else
            EXPECT_EQ(calls, std::vector<std::string>{"crab expl 60"});
    }
}

TEST_F(HitRoutingTest, RocketNextToThePlayerHurtsAndShakes) {
    StressReceiver* shake = nullptr;
    build([&](Scene& scene) {
        // The near face is at z 3, half a metre ahead of the rocket's start, so it bursts within
        // the three frames below and close to the player.
        target(scene, "Concrete", {}, false, {0, 1, 4});
        shake = &camera->gameObject().addComponent<StressReceiver>();
        (void)scene;
    });
    std::vector<float> damage;
    bl_DamageDelegate::OnDamageEvent.add(
        [&](const bl_DamageInfo& d) { damage.push_back(d.Damage); });
    frames(1);
    engine->instantiate("Rocket", {0, 1, 2.5f}, fromEuler(0, -90, 0));
    frames(3);
    // Comparing the whole list also checks that the blast hurts the player once, not once per
    // collider in range.
    EXPECT_EQ(damage, std::vector<float>{20});
    EXPECT_GT(shake->_trauma, 0.1f);
}

TEST_F(HitRoutingTest, RocketThatHitsNothingBurstsWhereItIsAfterSixSeconds) {
    build();
    frames(1);
    GameObject* rocket = engine->instantiate("Rocket", {0, 50, 0}, fromEuler(-90, 0, 0));
    auto* r = rocket->getComponent<LauncerBullet>();
    // Speed works inversely here: with a huge value the rocket is expected to be within 0.1 m of
    // its starting height when it bursts.
    r->speed = 1e9f;  // hovers
    // Stopping at 5.9 s and again at 6.1 s pins the burst to the six-second mark from both sides.
    seconds(5.9);
    EXPECT_TRUE(effects.empty());
    seconds(0.2);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0].object->transform().position().y, 50, 0.1f);
}

TEST(HitRoutesTable, EveryTagAppearsOnceAndOnlyDamagingRowsPay) {
    std::set<std::string_view> seen;
    for (const HitRoute& r : hitRoutes()) {
        // insert reports false for a tag already in the set, so a duplicated row fails and is
        // named.
        EXPECT_TRUE(seen.insert(r.tag).second) << r.tag;
        for (ProjectileKind k :
             {ProjectileKind::bullet, ProjectileKind::pellet, ProjectileKind::rocket}) {
            // The rule runs one way: a paying column must have an action, but an action need not
            // pay, as with the barrel and the car zombie, which earn no coins.
            if (r.column(k).coins > 0) {
                EXPECT_NE(r.column(k).act, nullptr) << r.tag;
            }
        }
    }
    EXPECT_EQ(findHitRoute("zombie"), nullptr);  // tags compare exactly
    // The result is used without a null check, so this row and the "Player" row must exist. The
    // player's row is there but has no bullet action.
    EXPECT_EQ(findHitRoute("ZombieHead")->bullet.coins, 20);
    EXPECT_EQ(findHitRoute("Player")->bullet.act, nullptr);
}

}  // namespace
}  // namespace ob::game
