// The weapon roulette: the spin on real time, the offer of the last icon drawn,
// the offer lapsing on game time with the gold kept, and taking it through Action.
#include "game/missions/interactables/GunMachine.h"
#include "game/weapons/GunInventory.h"
#include "game/weapons/GunScript.h"
#include "game/weapons/WeaponTemplates.h"
#include "missions/interactables/InteractableRig.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game::test {
namespace {

// Plays the weapon roulette from payment to outcome. SetUp() builds the machine with its icons and
// hidden guns, and leaves the player inside the trigger with gold for two spins. Pressing Action
// on an idle machine pays and starts a spin, canretry stays false until the machine is idle again,
// and switchgun marks a standing offer. A second press during the offer takes the gun; otherwise
// the offer lapses. The spin follows real time and the lapse game time, so tests can separate the
// two through the time scale.
constexpr int kWeapons = 5;

// Fixture whose helpers read the machine's public state, so a test can wait for the offer and tell
// whether everything is back at rest.
class RouletteTest : public InteractableRig {
  protected:
    GunMachine* machine = nullptr;
    AudioSource* machineSound = nullptr;

    void SetUp() override {
        buildWith([&](Scene& scene) {
            GameObject& o = makePoint(scene, "Roulette");
            machineSound = &o.addComponent<AudioSource>();
            machine = &o.addComponent<GunMachine>();
            machine->tim = 4;
            machine->gearaud = AudioClip::silence("gear", 0.5f);
            machine->spinaud = AudioClip::silence("spin", 4);
            GameObject& gear = scene.create("Gear", &o);
            machine->gear = &gear.addComponent<Animation>();
            // The clip's 0.98 s is the time the gear turns before the icons start to change.
            machine->gear->addClip({"spin", 0.98f});
            GameObject& holder = scene.create("Gun Holder", &o);
            machine->gunHolder = &holder.addComponent<Animation>();
            machine->gunHolder->addClip({"rise", 0.5f});
            GameObject& icon = scene.create("Icon", &o);
            machine->img = &icon.addComponent<MeshRenderer>();
            icon.setActive(false);
            machine->background = &scene.create("Strip", &o).addComponent<MeshRenderer>();
            for (int i = 0; i < kWeapons; ++i) {
                // A separate mesh per weapon lets tests tell icons apart by pointer.
                machine->sprites.push_back(mesh::share(mesh::box(Vec3{0.1f * (i + 1)})));
                GameObject& gun = scene.create("Gun " + std::to_string(i), &holder);
                gun.setActive(false);
                machine->guns.push_back(&gun);
            }
            for (int i = 0; i < 4; ++i)
                machine->bgsprites.push_back(
                    std::make_shared<Material>("strip " + std::to_string(i)));
        });
        // Two spins at 980 cost 1960, so this pays for a second spin but not a third.
        hud->gold = 2000;
        enter();
    }

    int shownGuns() const {
        int n = 0;
        for (const auto& g : machine->guns) n += g->activeSelf() ? 1 : 0;
        return n;
    }
    // At rest means more than the flags: no gun or icon may still be showing, and the strip must
    // be back on its first material.
    bool idle() const {
        return machine->canretry && !machine->switchgun && shownGuns() == 0 &&
               !machine->img->gameObject().activeSelf() &&
               machine->background->sharedMaterial() == machine->bgsprites[0];
    }
    // Real seconds until the offer stands, at most `limit`.
    double spinUntilOffer(double limit = 10) {
        double t = 0;
        while (!machine->switchgun && t < limit) {
            frames(1);
            t += ob::test::kFrame;
        }
        return t;
    }
};

TEST_F(RouletteTest, PromptOnEnterAndLeave) {
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(promptText(), "to get random weapon [coin 980]");
    leave();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(promptText(), "");
}

TEST_F(RouletteTest, SpinSlowsDownAndOffersTheLastIconDrawn) {
    move->Action();
    EXPECT_EQ(hud->gold, 2000 - 980);
    EXPECT_FALSE(machine->canretry);
    EXPECT_TRUE(machine->gear->isPlaying());
    EXPECT_TRUE(machineSound->isPlaying()) << "the gear sound";
    EXPECT_TRUE(promptShown()) << "the button stays up at the roulette";

    move->Action();  // spinning: neither flag, nothing happens
    EXPECT_EQ(hud->gold, 1020);

    // Icon changes, counted as the spin shows them.
    int changes = 0;
    const MeshData* last = nullptr;
    double t = 0;
    while (!machine->switchgun && t < 10) {
        frames(1);
        t += ob::test::kFrame;
        const MeshData* now = machine->img->mesh().get();
        // A repeat of the same icon is not counted, so this gives a lower bound on the draws.
        if (machine->img->gameObject().activeSelf() && now != last) ++changes, last = now;
    }
    // 0.98 s of gear, then 2 s at 0.05, 1 s at 0.1, 0.6 s at 0.2 and 0.6 s at 0.3.
    EXPECT_NEAR(t, 0.98 + 4.2, 0.15);
    // The phases allow about 40 + 10 + 3 + 2 = 55 draws, so 20 leaves wide room for repeats.
    EXPECT_GT(changes, 20) << "the spin shows many icons";
    ASSERT_TRUE(machine->switchgun);
    // The icon left showing, the index r and the one visible gun must agree, or the player would
    // be given something other than what is shown.
    EXPECT_EQ(machine->img->mesh(), machine->sprites[machine->r]);
    EXPECT_TRUE(machine->guns[machine->r]->activeSelf());
    EXPECT_EQ(shownGuns(), 1);
    EXPECT_TRUE(machine->gunHolder->isPlaying());
}

TEST_F(RouletteTest, TheSpinRunsOnRealTimeAndTheOfferOnGameTime) {
    move->Action();
    Time::setTimeScale(0);
    double spun = spinUntilOffer();
    EXPECT_LT(spun, 6) << "paused game time does not hold the spin";
    // 20 s of frames is over twice the life of an offer, yet with game time stopped it must not
    // lapse.
    frames(60 * 20);
    EXPECT_TRUE(machine->switchgun) << "the offer waits on game time";
    Time::setTimeScale(1);
    // 8.8 s is just inside the 9 s the offer stands, and the next 0.4 s takes it to 9.2 s, just
    // past.
    seconds(8.8);
    EXPECT_TRUE(machine->switchgun);
    seconds(0.4);
    EXPECT_TRUE(idle()) << "the offer lapsed after 9 s";
    EXPECT_EQ(hud->gold, 1020) << "the gold stays spent";
    EXPECT_TRUE(weapons->changes.empty());
}

TEST_F(RouletteTest, TakingTheOfferGivesThatGunAndCancelsTheLapse) {
    move->Action();
    spinUntilOffer();
    // Kept before Action, because a later spin draws r anew.
    int offered = machine->r;
    move->Action();
    EXPECT_EQ(weapons->changes, std::vector<int>{offered});
    EXPECT_TRUE(idle());
    EXPECT_FALSE(machine->isSequenceRunning("Go"));
    EXPECT_TRUE(promptShown());

    move->Action();  // idle again: a second spin may be bought
    EXPECT_EQ(hud->gold, 2000 - 2 * 980);
    EXPECT_FALSE(machine->canretry);
    // The second spin needs about 5.2 s and its offer stands 9 s more, so at 9.5 s the machine
    // must still be busy. Had the first offer's 9 s lapse kept running, it would have reset
    // canretry by now.
    seconds(9.5);
    EXPECT_FALSE(machine->canretry) << "the first offer's lapse was cancelled";
}

TEST_F(RouletteTest, TakingTheOfferRefillsTheBoughtGunNotTheOneBeingPutAway) {
    // The real inventory with the whole arsenal in place of the stand-in.
    // The inventory is created when the player is shown again, as a template's is.
    registerWeaponTemplates(*engine);
    engine->destroy(*weapons);
    // The player is hidden before being equipped, because the inventory is created when it is
    // shown again and must find the gun list in place.
    player->setActive(false);
    equipPlayer(*player, arsenalGunList());
    player->setActive(true);
    frames(2);
    // Walking out and back in brings a fresh trigger entry after the player was hidden and
    // re-equipped.
    leave();
    enter();
    auto* inventory = player->getComponent<GunInventory>();
    ASSERT_NE(inventory, nullptr);
    // Taken before the purchase, since currentGun points to the bought gun once the swap is done.
    GunScript* startingGun = GunInventory::gunOf(inventory->currentGun);
    ASSERT_NE(startingGun, nullptr);
    move->Action();
    spinUntilOffer();
    ASSERT_TRUE(machine->switchgun);
    // Gun 0 is the starting gun: buying it brings its second copy.
    const int offered = machine->r;
    // If gun 3 is offered, entry 3 is the bought gun. If gun 0 is offered, its second copy at
    // kDuplicateGunOffset is used, so the bought gun stays distinct from the one in hand.
    GunScript* bought =
        GunInventory::gunOf(inventory->guntemps[offered == 0 ? kDuplicateGunOffset : offered]);
    ASSERT_NE(bought, nullptr);
    for (GunScript* gun : {startingGun, bought}) {
        // Low, unequal amounts make an untouched gun easy to tell from a refilled one.
        gun->bulletsInTheGun = 1;
        gun->bulletsIHave = 2;
    }

    move->Action();
    // Checked straight after the purchase, when the old gun may still be in hand and a refill of
    // the current gun would go to the wrong one.
    EXPECT_FLOAT_EQ(startingGun->bulletsInTheGun, 1) << "the gun put away gets nothing";
    EXPECT_FLOAT_EQ(startingGun->bulletsIHave, 2);
    EXPECT_FLOAT_EQ(bought->bulletsInTheGun, bought->amountOfBulletsPerLoad);
    EXPECT_FLOAT_EQ(bought->bulletsIHave, bought->bulletMax);
    // Lets the swap finish; the amounts are then checked again, so a late refill of the old gun
    // would show too.
    seconds(1.3);
    EXPECT_EQ(inventory->currentGun.get(), &bought->gameObject());
    EXPECT_FLOAT_EQ(startingGun->bulletsInTheGun, 1);
    EXPECT_FLOAT_EQ(bought->bulletsInTheGun, bought->amountOfBulletsPerLoad);
}

TEST_F(RouletteTest, ShortOfGoldPlaysNoCoin) {
    // One coin short of the 980 price: nothing may be taken and no spin may start.
    hud->gold = 979;
    move->Action();
    EXPECT_TRUE(freaking->isPlaying());
    EXPECT_EQ(hud->gold, 979);
    EXPECT_TRUE(idle());
}

}  // namespace
}  // namespace ob::game::test
