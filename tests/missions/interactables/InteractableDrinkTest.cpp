// Drink machines: prompts on entering and leaving, each drink's effect, the
// sell-out counts and the no-coin case.
#include "game/missions/interactables/DrinkMachine.h"
#include "missions/interactables/InteractableRig.h"

namespace ob::game::test {
namespace {

class DrinkMachineTest : public InteractableRig {
  protected:
    DrinkMachine* machine = nullptr;
    AudioSource* machineSound = nullptr;

    void buildMachine(drinkType drink, int price) {
        buildWith([&](Scene& scene) {
            GameObject& o = makePoint(scene, "Drink Machine");
            machineSound = &o.addComponent<AudioSource>(AudioClip::silence("drink", 1));
            machine = &o.addComponent<DrinkMachine>();
            machine->Drink = drink;
            machine->goldneed = price;
        });
        // Far more than six visits can cost, so a missing prompt in the sales test means sold out
        // and not short of gold.
        hud->gold = 100000;
    }
    // Walks in, buys and walks out; returns whether the prompt was offered.
    bool visitAndBuy() {
        enter();
        // Read before Action, because buying hides the prompt. The caller counts this as a sale,
        // which holds only while there is enough gold.
        bool offered = promptShown();
        if (offered) move->Action();
        // This holds on a visit without an offer too, since the prompt was never up.
        EXPECT_FALSE(promptShown()) << "a purchase hides the prompt";
        leave();
        EXPECT_FALSE(promptShown()) << "leaving after a purchase must not show the prompt";
        return offered;
    }
};

TEST_F(DrinkMachineTest, NamesAndPromptFollowTheDrink) {
    struct Case {
        drinkType drink;
        const char* prompt;
    };
    for (Case c : {Case{drinkType::speedup, "to purchase 'Speed Up Juice' [coin 1500]"},
                   Case{drinkType::healthup, "to purchase 'Health Up Juice' [coin 1500]"},
                   Case{drinkType::ammorefill, "to purchase 'Ammo Refill' [coin 1500]"}}) {
        // Rebuilding for each drink replaces the machine, so no sale or prompt carries over from
        // the case before.
        buildMachine(c.drink, 1500);
        enter();
        EXPECT_TRUE(promptShown());
        EXPECT_TRUE(move->actiontxtobj->activeSelf());
        EXPECT_EQ(promptText(), c.prompt);
        // Entering also makes this machine the target of the next Action press.
        EXPECT_EQ(move->CurActionGameobj.get(), &machine->gameObject());
        leave();
        EXPECT_FALSE(promptShown()) << "leaving without buying hides the prompt";
        EXPECT_EQ(promptText(), "");
    }
}

TEST_F(DrinkMachineTest, EachDrinkSellsItsCountAndWorks) {
    struct Case {
        drinkType drink;
        int sales;  // purchases offered before it sells out; 6 stands for "never"
    };
    for (Case c : {Case{drinkType::speedup, 1}, Case{drinkType::healthup, 3},
                   Case{drinkType::ammorefill, 6}}) {
        SCOPED_TRACE(DrinkMachine::nameOf(c.drink));
        buildMachine(c.drink, 700);
        // Taken before buying, as the speed drink changes both values and the checks below are
        // relative to them.
        float walking = move->WalkingSpeed, running = move->RunningSpeed;
        int sold = 0;
        // Six visits are more than the limited drinks allow: speedup sells on the first only and
        // healthup on the first three, while ammorefill sells on all six.
        for (int visit = 0; visit < 6; ++visit) sold += visitAndBuy() ? 1 : 0;
        EXPECT_EQ(sold, c.sales);
        // Visits after the sell-out cost nothing: three healthup sales at 700 leave 97900.
        EXPECT_EQ(hud->gold, 100000 - 700 * c.sales);
        // purchased marks a machine that has sold out, so it stays false for the refill even after
        // six sales.
        EXPECT_EQ(machine->purchased, c.sales < 6);
        switch (c.drink) {
            case drinkType::speedup:
                EXPECT_FLOAT_EQ(move->speedmultiplier, 1.5f);
                EXPECT_FLOAT_EQ(move->WalkingSpeed, walking - 0.02f);
                EXPECT_FLOAT_EQ(move->RunningSpeed, running - 0.02f);
                break;
            case drinkType::healthup:
                // Three drinks at 50 each raise 100 to 250, and the HUD's health and maximum must
                // both follow.
                EXPECT_EQ(move->maxhealth, 100 + 3 * 50);
                EXPECT_FLOAT_EQ(hud->Health, 250);
                EXPECT_FLOAT_EQ(hud->MaxHealth, 250);
                break;
            case drinkType::ammorefill:
                EXPECT_EQ(weapons->refills, 6);
                break;
        }
    }
}

TEST_F(DrinkMachineTest, StayingInsideAfterBuyingOffersNothingUntilTheNextVisit) {
    buildMachine(drinkType::ammorefill, 500);
    enter();
    move->Action();
    EXPECT_TRUE(machineSound->isPlaying());
    // Time spent inside the trigger must not bring the prompt back; only leaving and entering
    // again does.
    steps(30);
    EXPECT_FALSE(promptShown());
    leave();
    EXPECT_FALSE(promptShown());
    enter();
    EXPECT_TRUE(promptShown());
    EXPECT_FALSE(machine->justdrank) << "a new visit starts fresh";
}

TEST_F(DrinkMachineTest, ShortOfGoldPlaysNoCoinAndSellsNothing) {
    buildMachine(drinkType::healthup, 1500);
    // One coin under the price, so the test sits right at the edge of the gold check.
    hud->gold = 1499;
    enter();
    move->Action();
    EXPECT_TRUE(freaking->isPlaying());
    EXPECT_EQ(hud->gold, 1499);
    // Still at the three sales healthup allows: a refused purchase uses none up.
    EXPECT_EQ(machine->twice, 3);
    EXPECT_EQ(move->maxhealth, 100);
    EXPECT_TRUE(promptShown()) << "the prompt stays for another try";
    leave();
    EXPECT_FALSE(promptShown());
}

}  // namespace
}  // namespace ob::game::test
