// The two weapon slots: creation, switching and its timing, buying with the
// duplicate offset, refills, settings hand-over and the player's death.
#include "WeaponRig.h"

namespace ob::game {
namespace {

using test::WeaponRig;

// Adds a GunInventory and its on-screen texts to the rig's player. Every test calls arm() first,
// because inventory stays null until then, and afterwards drives the inventory by direct calls or
// input while frames() and seconds() move the engine on.
class InventoryTest : public WeaponRig {
  protected:
    // Nine guns "G0".."G8" and their second copies, as a mission lists them.
    void arm(std::vector<std::string> list = {}, bool changeSound = true) {
        // The records go into the save store before build() runs, because the guns read them when
        // they are created.
        std::vector<Gundata> records;
        for (int i = 0; i < kDuplicateGunOffset; ++i) {
            std::string name = "G" + std::to_string(i);
            records.push_back(record(name));
            // Each gun gets its own near distance, from 0.01 for G0 to 0.09 for G8, so the scope
            // camera's near plane reflects the gun in hand. The index is captured by value because
            // the setup runs later, when the template is instantiated.
            addGun(name, [i](GunScript& g) { g.near = 0.01f * (i + 1); });
        }
        saveRecords(records);
        // The default list goes through the nine names twice, so entries i and i + 9 are two
        // copies of one gun: 4 and 13 are both G4.
        if (list.empty())
            for (int copy = 0; copy < 2; ++copy)
                for (int i = 0; i < kDuplicateGunOffset; ++i)
                    list.push_back("NewGun_G" + std::to_string(i));
        // The callback runs after makePlayer(), so player is already set when the inventory is
        // added to it.
        build([&](Scene& scene) {
            auto text = [&](const char* n) { return &scene.create(n).addComponent<ui::Text>(); };
            inventory = &player->addComponent<GunInventory>();
            // The list has to be filled in here: the tests find guntemps complete as soon as arm()
            // returns, before they run a frame.
            inventory->gunsIHave = list;
            inventory->bulletgun = text("Bullets In Gun");
            inventory->bulletbag = text("Bullets In Bag");
            inventory->curgname = text("Gun Name");
            inventory->uiall = &scene.create("Controls");
            inventory->gamovrui = &scene.create("Game Over");
            inventory->gamovrui->setActive(false);
            // Without the flag weaponChanging stays unset, which is the state the missing-sound
            // test needs.
            if (changeSound) {
                inventory->weaponChanging =
                    &scene.create("Change Sound").addComponent<AudioSource>();
                inventory->weaponChanging->setClip(AudioClip::silence("change", 0.5));
            }
        });
    }
    // The index follows the order of gunsIHave. It is not checked here, so the list given to arm()
    // must be long enough.
    GameObject* created(int i) const { return inventory->guntemps[i].get(); }
    GunScript& gun(int i) const { return *created(i)->getComponent<GunScript>(); }

    GunInventory* inventory = nullptr;
};

// No frame is run after arm(), so these checks see the state that creation alone leaves behind.
TEST_F(InventoryTest, CreationMakesEveryGunAndShowsOnlyTheFirst) {
    arm();
    ASSERT_EQ(inventory->guntemps.size(), 18u);
    EXPECT_EQ(created(0)->name(), "NewGun_G0(Clone)");
    // Both copies come from one template and carry the same name, so only their addresses tell
    // them apart.
    EXPECT_EQ(created(9)->name(), "NewGun_G0(Clone)");
    EXPECT_NE(created(0), created(9));
    for (int i = 0; i < 18; ++i) EXPECT_EQ(created(i)->activeSelf(), i == 0) << i;
    EXPECT_EQ(inventory->currentGun.get(), created(0));
    // The first gun of the list takes slot 0. Slot 1 stays empty until something is bought.
    EXPECT_EQ(inventory->guns[0].get(), created(0));
    EXPECT_FALSE(inventory->guns[1]);
    EXPECT_EQ(inventory->currentHAndsAnimator.get(), gun(0).handsAnimator.get());
    EXPECT_FLOAT_EQ(scopeCamera->nearClipPlane, 0.01f);
    EXPECT_EQ(inventory->curgname->text, "G0");
    // 5 and 20 are the rounds addGun() gives every gun by default.
    EXPECT_EQ(inventory->bulletgun->text, "5");
    EXPECT_EQ(inventory->bulletbag->text, "20");
    // A gun that is still hidden is already wired to the shared ammunition text.
    EXPECT_EQ(gun(4).bulletgun.get(), inventory->bulletgun.get());
    EXPECT_TRUE(crosshair->activeSelf());
}

// The first creation has one gun and must not log. The list is then emptied and awake() called by
// hand, which must log and also leave no entry from the first creation in guntemps.
TEST_F(InventoryTest, EmptyListLogsAndCreatesNothing) {
    log::Capture capture;
    arm({"NewGun_G0"});
    EXPECT_FALSE(capture.has("No guns in the inventory"));
    inventory->gunsIHave.clear();
    inventory->awake();
    EXPECT_TRUE(capture.has("No guns in the inventory"));
    EXPECT_TRUE(inventory->guntemps.empty());
}

// With slot 1 empty there is nothing to change to. The sound is the player's _hitSound, and
// neither the slot counter nor canchange moves.
TEST_F(InventoryTest, SwitchingWithOneGunPlaysTheRefusal) {
    arm();
    frames(1);
    inventory->Change_Weapon();
    EXPECT_TRUE(hitSound->isPlaying());
    EXPECT_TRUE(inventory->canchange);
    EXPECT_EQ(inventory->currentGunCounter, 0);
}

TEST_F(InventoryTest, BuyingGunZeroWithOnlyGunZeroTakesItsSecondCopyAndSwitchesInAboutASecond) {
    arm();
    frames(1);
    inventory->gunChange(0);
    // Slot 0 already holds copy 0, so the purchase falls through to 0 + 9 = 9.
    EXPECT_EQ(inventory->guns[1].get(), created(9));
    EXPECT_FALSE(inventory->canchange);
    EXPECT_FALSE(gun(0).canshoot);
    EXPECT_TRUE(gun(0).handsAnimator->getBool("changingWeapon"));
    // The counter moves as soon as the change starts, while currentGun follows only when the old
    // gun goes down.
    EXPECT_EQ(inventory->currentGunCounter, 1);
    inventory->Change_Weapon();  // pressed again mid-change: nothing
    EXPECT_EQ(inventory->currentGunCounter, 1);
    // 0.75 s stops just short of the swap at 0.8 s and the next 0.1 s passes it, so the two checks
    // bracket that moment.
    seconds(0.75);
    EXPECT_TRUE(created(0)->activeSelf());
    seconds(0.1);  // 0.8 s: the old gun goes down
    EXPECT_FALSE(created(0)->activeSelf());
    EXPECT_EQ(inventory->currentGun.get(), created(9));
    frames(1);
    EXPECT_TRUE(created(9)->activeSelf());
    EXPECT_FALSE(inventory->canchange);
    // This brings the total to a little over 1.05 s, by which time the change must have ended.
    seconds(0.2);
    EXPECT_TRUE(inventory->canchange);
    EXPECT_TRUE(gun(9).canshoot);
    EXPECT_EQ(inventory->currentHAndsAnimator.get(), gun(9).handsAnimator.get());
    EXPECT_EQ(inventory->curgname->text, "G0");
    EXPECT_FLOAT_EQ(scopeCamera->nearClipPlane, 0.01f);
}

TEST_F(InventoryTest, NeitherGunFiresAndNoBlowStartsDuringAChange) {
    arm();
    frames(2);
    inventory->gunChange(3);
    holdFire(true);
    tap("Melee");
    // 0.9 s reaches past the swap at 0.8 s, so the trigger is held both while G0 goes down and
    // while G3 comes up.
    seconds(0.9);
    holdFire(false);
    EXPECT_EQ(shots(), 0);
    EXPECT_FALSE(gun(0).meleewait);
    seconds(0.3);
    holdFire(true);
    // The change is over by now. Two frames of fire must cost a single round, taking G3 from 5 to
    // 4.
    frames(2);
    holdFire(false);
    EXPECT_EQ(shots(), 1);
    EXPECT_FLOAT_EQ(gun(3).bulletsInTheGun, 4);
}

TEST_F(InventoryTest, AmmunitionStaysWithAGunLeftInItsSlot) {
    arm();
    frames(2);
    inventory->gunChange(2);
    // Here and below, 1.2 s outlasts one whole change.
    seconds(1.2);
    // Two different counts, neither of them the default 5, make the text show which gun it is
    // reading. G0 is hidden in slot 0 at this point.
    gun(2).bulletsInTheGun = 1;
    gun(0).bulletsInTheGun = 3;
    inventory->Change_Weapon();
    seconds(1.2);
    EXPECT_EQ(inventory->currentGun.get(), created(0));
    EXPECT_EQ(inventory->bulletgun->text, "3");
    inventory->Change_Weapon();
    seconds(1.2);
    EXPECT_EQ(inventory->bulletgun->text, "1");
    EXPECT_EQ(inventory->curgname->text, "G2");
}

TEST_F(InventoryTest, BuyingTheGunInTheOtherSlotPutsItsSecondCopyInTheCurrentOne) {
    arm();
    frames(2);
    inventory->gunChange(4);  // slots: G0, G4; holding G4
    seconds(1.2);
    inventory->Change_Weapon();  // holding G0
    seconds(1.2);
    ASSERT_EQ(inventory->currentGunCounter, 0);
    // Slot 1 holds copy 4, so slot 0 receives 4 + 9 = 13. Both slots are full, so the purchase
    // goes into the current one and the counter stays at 0.
    inventory->gunChange(4);
    seconds(1.2);
    EXPECT_EQ(inventory->guns[0].get(), created(13));
    EXPECT_EQ(inventory->guns[1].get(), created(4));
    EXPECT_EQ(inventory->currentGunCounter, 0);
    EXPECT_EQ(inventory->currentGun.get(), created(13));
    EXPECT_TRUE(created(13)->activeSelf());
    EXPECT_FALSE(created(4)->activeSelf());
}

TEST_F(InventoryTest, BuyingAGunReplacesTheCurrentSlotAndKeepsTheOther) {
    arm();
    frames(2);
    inventory->gunChange(4);  // slots: G0, G4; holding G4
    seconds(1.2);
    // With no slot free, G6 takes the place of G4 in slot 1 and the hidden G0 is left alone.
    inventory->gunChange(6);
    seconds(1.2);
    EXPECT_EQ(inventory->guns[0].get(), created(0));
    EXPECT_EQ(inventory->guns[1].get(), created(6));
    EXPECT_EQ(inventory->currentGun.get(), created(6));
    EXPECT_FALSE(created(4)->activeSelf());
    EXPECT_FALSE(created(0)->activeSelf());
}

TEST_F(InventoryTest, BothSlotsNeverShareOneCopy) {
    // By index the slots go from 0 and 9 to 0 and 3, then 12 and 3. The last valid purchase asks
    // for 3 while copy 12 sits in the other slot, and the two slots must still differ.
    arm();
    frames(2);
    inventory->gunChange(0);  // slots: G0, G0 (second copy); holding the copy
    seconds(1.2);
    inventory->gunChange(3);  // slots: G0, G3; holding G3
    seconds(1.2);
    inventory->Change_Weapon();  // holding G0
    seconds(1.2);
    inventory->gunChange(3);  // G3 is in the other slot: its second copy comes
    seconds(1.2);
    inventory->Change_Weapon();  // holding G3 again
    seconds(1.2);
    // 12 is a valid index into guntemps, yet a second copy cannot be bought by its own index.
    inventory->gunChange(12);  // not a machine gun: refused
    inventory->gunChange(-1);
    inventory->gunChange(12 - kDuplicateGunOffset);  // G3's other copy is in the other slot
    seconds(1.2);
    EXPECT_NE(inventory->guns[0].get(), inventory->guns[1].get());
    EXPECT_EQ(gunDisplayName(inventory->guns[0]->name()), "G3");
    EXPECT_EQ(gunDisplayName(inventory->guns[1]->name()), "G3");
}

TEST_F(InventoryTest, GunBoughtDuringAChangeComesInOnceItEnds) {
    arm();
    frames(2);
    inventory->gunChange(2);
    // 0.3 s is before the swap at 0.8 s, so the second purchase arrives while G0 is still being
    // lowered. The 2.5 s that follow leave room for two changes in a row.
    seconds(0.3);
    inventory->gunChange(5);
    seconds(2.5);
    EXPECT_TRUE(inventory->canchange);
    EXPECT_EQ(inventory->currentGun.get(), created(5));
    EXPECT_TRUE(created(5)->activeSelf());
    EXPECT_FALSE(created(2)->activeSelf());
}

TEST_F(InventoryTest, MissingChangeSoundLogsAndTheChangeGoesOn) {
    // The empty list selects the default eighteen guns; only the sound is left out.
    arm({}, false);
    frames(1);
    log::Capture capture;
    inventory->gunChange(1);
    seconds(1.2);
    EXPECT_TRUE(capture.has("Missing Weapon Changing music clip."));
    EXPECT_EQ(inventory->currentGun.get(), created(1));
}

TEST_F(InventoryTest, RefillTopsUpBothSlotsAndShowsTheCurrentGun) {
    arm();
    frames(2);
    inventory->gunChange(1);
    seconds(1.2);
    // G0 waits in slot 0, G1 is in hand in slot 1 and G2 is in neither, so the refill must reach
    // the first two and pass over the third.
    for (int i : {0, 1, 2}) {
        gun(i).bulletsInTheGun = 1;
        gun(i).bulletsIHave = 2;
    }
    inventory->refillammo();
    for (int i : {0, 1}) {
        EXPECT_FLOAT_EQ(gun(i).bulletsInTheGun, 5) << i;
        EXPECT_FLOAT_EQ(gun(i).bulletsIHave, 20) << i;
    }
    EXPECT_FLOAT_EQ(gun(2).bulletsInTheGun, 1);  // not in a slot
    EXPECT_EQ(inventory->bulletgun->text, "5");
    EXPECT_EQ(inventory->bulletbag->text, "20");
}

TEST_F(InventoryTest, APurchaseRefillsTheBoughtGunEvenWhileTheHandsAreChanging) {
    arm();
    frames(2);
    inventory->gunChange(2);  // slots: G0, G2; holding G2
    seconds(1.2);
    struct Case {
        const char* when;
        bool duringAChange;  // the purchase comes while the held gun is being lowered
        int bought;
        std::vector<int> others;              // the guns held, lowered or raised meanwhile
    } cases[] = {{"idle", false, 5, {0, 2}},  // G2 is replaced: G0, G5
                 {"during a change", true, 7, {0, 5}}};  // G5 goes down for G0, G7 replaces G0
    // The cases depend on their order: the second starts from the slots G0 and G5 that the first
    // leaves behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.duringAChange) inventory->Change_Weapon();
        for (int i : c.others) {
            // Low counts in the other guns would reveal a refill that went to the wrong one.
            gun(i).bulletsInTheGun = 1;
            gun(i).bulletsIHave = 2;
        }
        gun(c.bought).bulletsInTheGun = 1;
        gun(c.bought).bulletsIHave = 2;
        // The purchase: the gun, then its refill, in one frame.
        inventory->gunChange(c.bought);
        // The old gun is still in hand in this frame, as the swap comes later, so the refill has
        // to find the gun just bought and not currentGun.
        inventory->refillCurrentGun();
        // A purchase made during a change needs the running change and then its own, twice 1.2 s.
        seconds(c.duringAChange ? 2.4 : 1.2);
        EXPECT_EQ(inventory->currentGun.get(), created(c.bought));
        EXPECT_FLOAT_EQ(gun(c.bought).bulletsInTheGun, 5);
        EXPECT_FLOAT_EQ(gun(c.bought).bulletsIHave, 20);
        for (int i : c.others) {
            EXPECT_FLOAT_EQ(gun(i).bulletsInTheGun, 1) << i;
            EXPECT_FLOAT_EQ(gun(i).bulletsIHave, 2) << i;
        }
        EXPECT_EQ(inventory->bulletgun->text, "5");
    }
}

TEST_F(InventoryTest, SettingsChangesReachEveryCreatedGun) {
    arm();
    settings s;
    s.vibration = true;
    // The saved setting and the movement flag are both in place before the two calls that pass
    // them on. Seventeen of the eighteen guns are hidden then and must be reached too.
    save::store().save(keys::setting, s);
    move->usingdynamic = true;
    inventory->gunvibration();
    inventory->changedy();
    for (int i = 0; i < 18; ++i) {
        EXPECT_TRUE(gun(i).vibrations) << i;
        EXPECT_TRUE(gun(i).dynamic) << i;
    }
}

TEST_F(InventoryTest, DeathHidesTheControlsShowsTheGameOverAndTakesTheGun) {
    arm();
    frames(1);
    // A Ref turns false once its object is destroyed, so it can be tested after the gun is gone,
    // where a raw pointer could not.
    Ref<GameObject> held = inventory->currentGun;
    inventory->DeadMethod();
    frames(1);
    EXPECT_FALSE(inventory->uiall->activeSelf());
    EXPECT_TRUE(inventory->gamovrui->activeSelf());
    EXPECT_FALSE(held);
}

TEST_F(InventoryTest, ChangeButtonOnTheDeviceSwitches) {
    arm();
    frames(2);
    inventory->gunChange(7);
    seconds(1.2);
    // The button is down for one frame, and canchange turning false shows that the press started
    // the change. It leads from G7 in slot 1 back to G0.
    in().setDeviceButton("Change", true);
    frames(1);
    in().setDeviceButton("Change", false);
    EXPECT_FALSE(inventory->canchange);
    seconds(1.2);
    EXPECT_EQ(inventory->currentGun.get(), created(0));
}

}  // namespace
}  // namespace ob::game
