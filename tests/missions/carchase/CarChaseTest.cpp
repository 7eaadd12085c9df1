// The car chase's controller and zombie on a short straight road.
#include <algorithm>

#include "missions/carchase/CarGunRig.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace ob::game::test {
namespace {

// Exercises the controller, its gun, the zombies' health and the win and loss paths on the rig's
// flat road. A test calls build() first, then moves time with steps(), seconds() or driveAt(), and
// reads the results from the rig's pointers.
class CarChaseTest : public CarGunRig {
  protected:
    // The muzzle also carries the flash and the light as children, so only those with a
    // BulletScript are counted.
    int bulletsUnderMuzzle() const {
        int n = 0;
        for (Transform* t : muzzle->transform().children())
            if (t->gameObject().getComponent<BulletScript>()) ++n;
        return n;
    }
    int coinsRaised = 0;
    // The listener holds this fixture; the rig's TearDown clears the delegates before the fixture
    // goes away.
    void countCoins() {
        bl_DamageDelegate::increaseCoin.add([this](int amt) { coinsRaised += amt; });
    }
};

TEST_F(CarChaseTest, OnEasyAZombieTakesTwoHitsToEmptyAndDiesOnTheThird) {
    build();
    countCoins();
    // Damage is random, hence twenty zombies. A first hit takes 20 to 39 of the 40 and leaves 1 to
    // 20, so a second of at least 20 always reaches 0 or below.
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        zombieCarChase& z = zombieAt({40.0f + 3 * run, 0.95f, 200});
        ASSERT_EQ(z.health, 40);
        z.decHealth(false);
        EXPECT_GE(z.health, 1);
        EXPECT_LE(z.health, 20);
        EXPECT_FALSE(z.death);
        z.decHealth(false);
        EXPECT_LE(z.health, 0);
        EXPECT_FALSE(z.death);  // it keeps coming at 0 or below
        z.decHealth(false);
        EXPECT_TRUE(z.death);
    }
    EXPECT_EQ(coinsRaised, 20 * zombieCarChase::kKillReward);
}

TEST_F(CarChaseTest, StartHealthFollowsTheDifficulty) {
    const struct {
        Difficulty difficulty;
        int health, strike;
    } cases[] = {{Difficulty::easy, 40, 1}, {Difficulty::med, 70, 2}, {Difficulty::hard, 100, 3}};
    // Both functions are static and need no scene, so build() is not called.
    for (const auto& c : cases) {
        EXPECT_EQ(zombieCarChase::startHealth(static_cast<int>(c.difficulty)), c.health);
        EXPECT_EQ(CarGun::strikeDamage(static_cast<int>(c.difficulty)), c.strike);
    }
    EXPECT_EQ(zombieCarChase::startHealth(7), 100);  // an unknown difficulty plays as hard
    EXPECT_EQ(CarGun::strikeDamage(-1), 3);
}

TEST_F(CarChaseTest, ARammingTakesItsExtraAndTheNextHitKillsThrowingTheBodyBack) {
    build();
    countCoins();
    zombieCarChase& z = zombieAt({0, 0.95f, 200});
    z.decHealth(true);
    // A ramming takes 140 to 159, which leaves -100 to -119. The zombie still lives, since a hit
    // kills only one whose health was already at 0 or below when it landed.
    EXPECT_GE(z.health, 40 - 159);
    EXPECT_LE(z.health, 40 - 140);
    EXPECT_FALSE(z.death);
    EXPECT_EQ(coinsRaised, 0);
    z.decHealth(true);  // a second ramming kills as a bullet would
    EXPECT_TRUE(z.death);
    EXPECT_EQ(coinsRaised, 100);
    Vec3 forward = z.transform().forward();
    // One physics step has to run before the throw shows in the body's velocity.
    steps(1);
    Vec3 v = z.gameObject().getComponent<Rigidbody>()->velocity();
    // forward × −speed × 150 N·s on 70 kg: thrown back at about 10.7 m/s.
    EXPECT_NEAR(glm::dot(v, forward), -5.0f * 150 / 70, 0.8f);
    int health = z.health;
    z.decHealth(false);  // a dead zombie takes no more hits
    EXPECT_EQ(z.health, health);
    EXPECT_EQ(coinsRaised, 100);
    GameObject* body = &z.gameObject();
    // The Ref turns false once the object is destroyed, where the plain pointer would be left
    // dangling. The waits of 2.8 s and then 0.4 s bracket the 3 s.
    Ref<GameObject> corpse(body);
    seconds(2.8);
    EXPECT_TRUE(corpse);
    seconds(0.4);
    EXPECT_FALSE(corpse);  // removed 3 s after its death
}

TEST_F(CarChaseTest, RammingAboveThirtyHurtsBothSidesAndAtThirtyOrLessNeither) {
    // 34 and 28 lie on either side of the limit of 30 km/h.
    const struct {
        float kmh;
        bool rams;
    } cases[] = {{50, true}, {34, true}, {28, false}, {15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kmh);
        // A fresh scene for each speed, so no damage or shake carries over from the case before.
        build();
        zombieCarChase& z = zombieAt({0, 0.95f, 25});
        steps(10);  // the bumper goes live 0.1 s after the start
        // The comparison below is exact to one point, so nothing but the strike may move the
        // health during the drive.
        hud->recoverable = false;
        float health = hud->Health;
        shake->_trauma = 0;
        float shook = 0;
        int before = z.health;
        for (int i = 0; i < 50 * 4; ++i) {  // through the zombie
            driveAt(c.kmh, 1);
            // The shake decays, so its peak is taken at every step instead of reading it once at
            // the end.
            shook = std::max(shook, shake->_trauma);
        }
        if (c.rams) {
            EXPECT_FLOAT_EQ(hud->Health, health - 1);  // one strike of easy's 1
            EXPECT_GT(shook, 0.95f);                   // a full shake (then it decays)
            EXPECT_LE(z.health, before - 140);
            EXPECT_GE(z.health, before - 159);
        } else {
            EXPECT_FLOAT_EQ(hud->Health, health);
            EXPECT_EQ(shook, 0);
            EXPECT_EQ(z.health, before);
        }
    }
}

TEST_F(CarChaseTest, EveryRammingOfALiveZombieCostsOneStrikeOfTheDifficulty) {
    build({.difficulty = Difficulty::hard});
    for (int i = 0; i < 3; ++i) zombieAt({0, 0.95f, 15.0f + 8 * i});
    zombieCarChase& dead = zombieAt({0, 0.95f, 45});
    // At health 0 the next hit kills, so this single call is enough.
    dead.health = 0;
    dead.decHealth(false);  // dead before the car comes: no strike
    steps(10);
    float health = hud->Health;
    hud->recoverable = false;
    // 50 km/h is 13.9 m/s, so 200 steps of 0.02 s cover about 55 m, past the three live zombies
    // and the dead one at 45.
    driveAt(50, 50 * 4);
    // Three live zombies at hard's strike of 3 cost 9; the dead one adds nothing.
    EXPECT_FLOAT_EQ(hud->Health, health - 3 * 3);
}

TEST_F(CarChaseTest, TheFinishWinsAndUnlocksMissionFourOnlyWhenNotYetUnlocked) {
    // A win raises the saved value to 4 but never lowers it: 1 and 3 become 4, while 6 stays 6.
    const struct { int before, after; } cases[] = {{1, 4}, {3, 4}, {4, 4}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        build({.unlocked = c.before});
        steps(10);
        driveAt(40, 50 * 8);  // 60 m to the gate at about 11 m/s
        EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), c.after);
        EXPECT_TRUE(hud->ended());
        EXPECT_FALSE(gun->isPlaying);
        EXPECT_TRUE(gun->gameovr->activeInHierarchy());
        EXPECT_EQ(hud->gameovrtxt->text, "Mission Completed!");
        EXPECT_FALSE(gun->finish->activeSelf());
        EXPECT_TRUE(vehicle->enabled());  // the car drives on after a win
        EXPECT_FLOAT_EQ(BGMPlayer::thisone->thisAud->volume(), 1.0f);
    }
}

TEST_F(CarChaseTest, DeathStopsTheCarAndTheGunAndLowersTheMusic) {
    build({.difficulty = Difficulty::hard});
    steps(10);
    // Firing is switched on first, so that finding it off afterwards shows that death stopped it.
    gun->shouldFire();
    hud->recoverable = false;
    // The cap of 40 strikes makes a run that does not end fail the assertion below instead of
    // looping forever.
    for (int i = 0; i < 40 && !hud->ended(); ++i) gun->takeDamage();
    ASSERT_TRUE(hud->ended());
    EXPECT_LE(hud->Health, 0);
    EXPECT_FALSE(gun->fire);
    EXPECT_FALSE(vehicle->enabled());
    EXPECT_FALSE(driver->enabled());
    EXPECT_FALSE(gun->holder->activeSelf());
    EXPECT_FALSE(gun->finish->activeSelf());
    EXPECT_TRUE(gun->gameovr->activeInHierarchy());
    EXPECT_FLOAT_EQ(BGMPlayer::thisone->thisAud->volume(), 0.1f);
    EXPECT_FALSE(controls->activeSelf());
    gun->shouldFire();  // a finished run's button does nothing
    EXPECT_FALSE(gun->fire);
    seconds(3);
    EXPECT_NEAR(vehicle->speedKmh(), 0, 1.5f);
}

TEST_F(CarChaseTest, TheFireToggleShootsEveryTenthOfASecondWithBulletsOfTheMuzzle) {
    build();
    steps(5);
    // The button's colour shows the state of the toggle, and norm is the colour it returns to.
    ui::Image* button = gun->shootbtn.get();
    EXPECT_EQ(button->color, gun->norm);
    gun->shouldFire();
    EXPECT_TRUE(gun->fire);
    EXPECT_TRUE(gun->bulletLight->activeSelf());
    EXPECT_EQ(button->color, Vec4(1, 0.8235294f, 0, 1));
    EXPECT_EQ(bulletsUnderMuzzle(), 1);  // the first shot at once
    BulletScript* first = nullptr;
    for (Transform* t : muzzle->transform().children())
        if (auto* b = t->gameObject().getComponent<BulletScript>()) first = b;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dmg, 120);
    int shots = 1;
    for (int f = 0; f < 60; ++f) {  // one second; bullets last 0.1 s, so count new ones
        int before = bulletsUnderMuzzle();
        frames(1);
        // Bullets vanish while others appear, so frames in which the count drops add nothing
        // instead of taking shots away.
        shots += std::max(0, bulletsUnderMuzzle() - before);
    }
    // One shot at once and about ten in the second after it; the range leaves room for frame
    // rounding.
    EXPECT_GE(shots, 9);
    EXPECT_LE(shots, 12);
    gun->shouldFire();
    EXPECT_FALSE(gun->fire);
    EXPECT_FALSE(gun->bulletLight->activeSelf());
    EXPECT_EQ(button->color, gun->norm);
    // Three bullet lifetimes: anything still under the muzzle would have been fired after the
    // toggle went off.
    seconds(0.3);
    EXPECT_EQ(bulletsUnderMuzzle(), 0);
}

TEST_F(CarChaseTest, TheTurretTurnsByTheDragAndTheHintGoesAtTheFirstTouch) {
    build();
    steps(5);
    EXPECT_TRUE(hint->activeSelf());
    Quat before = gun->turret->transform().localRotation();
    look->Pressed = true;
    look->TouchDist = {30, 0};
    // update() is called directly with no frame in between, so the drag is applied exactly once
    // and the angle can be checked closely.
    gun->update();  // sensitivity 1: 30 px / 3 = 10 degrees about the turret's up
    Quat turned = gun->turret->transform().localRotation();
    // The rotation from before to after. Its angle has no sign, so this checks the size of the
    // turn and not its direction.
    float degrees = glm::degrees(glm::angle(glm::inverse(before) * turned));
    EXPECT_NEAR(degrees, 10, 0.01f);
    EXPECT_FALSE(hint->activeSelf());
    // The look field kept the right half of the screen.
    auto* rt = gun->panel->gameObject().getComponent<ui::RectTransform>();
    // The rig stretches the panel over the whole canvas; a positive left offset means that its
    // left edge has moved inwards.
    EXPECT_GT(rt->offsetMin().x, 0);
}

TEST_F(CarChaseTest, SurvivalSetsUpACrowdAndReinforcesItOnceAfterAMinute) {
    build({.survival = true});
    EXPECT_EQ(survivors->transform().childCount(), 22);
    EXPECT_FLOAT_EQ(hud->Health, 200);
    EXPECT_FLOAT_EQ(hud->MaxHealth, 200);
    EXPECT_FALSE(gun->holder->activeSelf());
    EXPECT_FALSE(gun->finish->activeSelf());
    // Raises the event a kill would raise, without a zombie. The count goes from 22 to 23 here,
    // then to 24 after the first minute, and stays there.
    bl_DamageDelegate::incCoins(100);  // a kill brings one more
    EXPECT_EQ(survivors->transform().childCount(), 23);
    seconds(61);
    EXPECT_EQ(survivors->transform().childCount(), 24);
    seconds(61);
    EXPECT_EQ(survivors->transform().childCount(), 24);  // once only
}

TEST_F(CarChaseTest, FireSwitchedOffInSurvivalsFirstMinuteCancelsTheReinforcement) {
    build({.survival = true});
    seconds(5);
    // On and straight off again. The crowd then stays at 22 after the minute, where the test above
    // gains one.
    gun->shouldFire();
    gun->shouldFire();
    seconds(61);
    EXPECT_EQ(survivors->transform().childCount(), 22);
}

TEST_F(CarChaseTest, InStoryModeKillsBringNoReplacements) {
    build();
    bl_DamageDelegate::incCoins(100);
    EXPECT_EQ(survivors->transform().childCount(), 0);
}

TEST_F(CarChaseTest, AStrikeReachesTheCarOnlyWithinThreeMetresAhead) {
    build();
    steps(10);
    // With its driver off the car stays put, so the distances below hold.
    driver->setEnabled(false);
    hud->recoverable = false;
    // The car's box reaches 2.4 m ahead of its centre, so the strikers stand 2.8 m and 5.6 m from
    // its front.
    const struct {
        Vec3 at;
        bool hits;
    } cases[] = {{{0, 0.8f, 5.2f}, true}, {{0, 0.8f, 8}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.z);
        // Made by hand without the template, at an offset from wherever the car now is, and turned
        // to face it.
        GameObject& z = engine->activeScene()->create("Striker");
        z.transform().setPositionAndRotation(car->transform().position() + c.at,
                                             lookRotation(-axis::forward));
        auto& feet = z.addComponent<AudioSource>();
        auto& chaser = z.addComponent<zombieCarChase>();
        chaser.walk = &feet;
        chaser.Player = car;
        frames(1);
        float health = hud->Health;
        chaser.attack();
        EXPECT_FLOAT_EQ(hud->Health, c.hits ? health - 1 : health);
        // Takes the near striker away so that it does not stand between the car and the far one.
        z.setActive(false);
    }
}

TEST_F(CarChaseTest, PauseStopsTime) {
    build();
    gun->paus();
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
}  // namespace ob::game::test
