// The HUD: overlay target, low-health signalling and recovery, kill and headshot
// counting, the deposit arithmetic, the continue-button rule and the car run.
#include "PlayerRig.h"
#include "game/records/SaveRecords.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/CanvasGroup.h"

namespace ob::game {
namespace {

using test::PlayerRig;

// Drives the HUD through the damage delegate and reads deposits back from the save store, which is
// where a finished mission leaves its gold and diamonds.
class HudTest : public PlayerRig {
  protected:
    // Goes straight to the listeners and skips the player's takeDamage, so its dead check and
    // sounds play no part.
    void hit(float damage) { bl_DamageDelegate::OnDamageEvent.raise(bl_DamageInfo(damage)); }
    int saved(const char* key) { return save::store().load<int>(key); }
};

// The target is the health lost over 100, but at least 0.4: 25 lost gives 0.25, raised to 0.4,
// while 45 and 70 pass unchanged.
TEST_F(HudTest, OverlayTargetFromTheHitClampedToTheMinimum) {
    struct Case {
        float damage;
        float alpha;
    } cases[] = {{25, 0.4f}, {70, 0.7f}, {45, 0.45f}};
    for (const Case& c : cases) {
        // A new scene per case puts the health back to 100; otherwise the hits would add up.
        build();
        frames(2);
        hit(c.damage);
        EXPECT_NEAR(hud->Alpha, c.alpha, 1e-5) << c.damage;
    }
}

TEST_F(HudTest, OverlayDividesByAHundredNotTheMaximum) {
    build();
    frames(2);
    hud->SetUp(200, 200);
    // Dividing by the maximum of 200 would give 0.75 instead, which is how the test tells the two
    // rules apart.
    hit(150);  // (200 - 50) / 100 clamps to 1
    EXPECT_FLOAT_EQ(hud->Alpha, 1);
}

TEST_F(HudTest, LowHealthSignalledOnceAndClearedWhenFull) {
    build();
    frames(2);
    hit(61);  // 39 of 100
    steps(5);
    EXPECT_TRUE(hud->damaged);
    EXPECT_FALSE(move->canchangepitch) << "the player was told once";
    EXPECT_FLOAT_EQ(mixer().cutoffHz(), 500);
    // Long enough for the delay and for all 61 lost points to come back.
    seconds(40);
    EXPECT_FLOAT_EQ(hud->Health, 100) << "recovery snaps to the maximum";
    EXPECT_FALSE(hud->damaged);
    EXPECT_TRUE(move->canchangepitch);
    EXPECT_EQ(hud->HealthText->text, "100");
    EXPECT_FLOAT_EQ(hud->healthDisp->fillAmount, 1);
}

TEST_F(HudTest, NoRecoveryWhenNotRecoverable) {
    build();
    hud->recoverable = false;
    frames(2);
    hit(30);
    seconds(10);
    EXPECT_FLOAT_EQ(hud->Health, 70);
    EXPECT_EQ(hud->HealthText->text, "70");
    EXPECT_NEAR(hud->healthDisp->fillAmount, 0.7f, 1e-5);
}

// The two samples, at 0.9 s and 1.4 s after the hit, bracket the moment at which recovery starts.
TEST_F(HudTest, RecoveryWaitsForTheDelayAfterTheLastHit) {
    build();
    frames(2);
    hit(30);
    seconds(0.9);
    EXPECT_FLOAT_EQ(hud->Health, 70);
    seconds(0.5);
    EXPECT_GT(hud->Health, 70);
}

TEST_F(HudTest, OverlayFadesInAndOut) {
    build([this](Scene& s) {
        hud->m_canvasGroup =
            &s.create("Blood Overlay", &hud->gameObject()).addComponent<ui::CanvasGroup>();
    });
    hud->m_canvasGroup->alpha = 0;
    frames(2);
    hit(50);
    seconds(0.5);
    float shown = hud->m_canvasGroup->alpha;
    EXPECT_GT(shown, 0);
    // By now the health has had time to recover, so the overlay must have faded from its earlier
    // value.
    seconds(30);
    EXPECT_LT(hud->m_canvasGroup->alpha, shown);
}

// The amounts add up to 459 on top of the starting 100. The 99 earns gold but is no kill, just
// under the 100 that counts as one.
TEST_F(HudTest, KillsAndHeadshotsByAmount) {
    build();
    frames(2);
    for (int amt : {10, 20, 100, 200, 20, 10, 99}) bl_DamageDelegate::incCoins(amt);
    EXPECT_EQ(hud->gold, 100 + 459);
    EXPECT_EQ(hud->totalkill, 2) << "100 and the crab's 200";
    EXPECT_EQ(hud->headkill, 2) << "only exact 20s";
    EXPECT_EQ(hud->goldtext->text, "559");
}

TEST_F(HudTest, DisabledHudHearsNothing) {
    build();
    frames(2);
    hud->setEnabled(false);
    bl_DamageDelegate::incCoins(100);
    EXPECT_EQ(hud->gold, 100);
}

// From 230 gold the screen shows a tenth, 23, but a fifth, 46, is added to the saved 1000. Four
// headshots are too few for a diamond, so the 5 stay.
TEST_F(HudTest, WorkedExampleDeposits) {
    save::store().save("gold", 1000);
    save::store().save("diamonds", 5);
    build();
    frames(2);
    hud->gold = 230;
    hud->totalkill = 2;
    hud->headkill = 4;
    hud->gameOver(true);
    EXPECT_EQ(hud->gearn->text, "230");
    EXPECT_EQ(hud->gdep->text, "23");
    EXPECT_EQ(hud->ddep->text, "0");
    EXPECT_EQ(hud->kill->text, "2");
    EXPECT_EQ(hud->hshot->text, "4");
    EXPECT_EQ(saved("gold"), 1046) << "a fifth is saved, twice the figure shown";
    EXPECT_EQ(saved("diamonds"), 5);
    EXPECT_TRUE(move->dead);
    EXPECT_EQ(weapons->deaths, 1);
}

TEST_F(HudTest, TenHeadshotsDepositADiamond) {
    build();
    frames(2);
    // Nineteen headshots make one full ten; the remaining nine earn nothing.
    hud->headkill = 19;
    hud->gameOver(true);
    EXPECT_EQ(saved("diamonds"), 1);
}

TEST_F(HudTest, ContinueButtonExceptAfterTheLastMission) {
    struct Case {
        int curlvl;
        bool shown;
    } cases[] = {{7, true}, {10, false}};
    for (const Case& c : cases) {
        // Set before the build, so the new scene starts with this mission number already in place.
        engine->prefs().setInt("curlvl", c.curlvl);
        build();
        frames(2);
        hud->gameOver(false);
        EXPECT_EQ(hud->contbtn->activeSelf(), c.shown) << c.curlvl;
        EXPECT_EQ(hud->gameovrtxt->text, "Mission Completed!");
        EXPECT_FALSE(hud->gameObject().activeInHierarchy()) << "the HUD hides";
        EXPECT_FALSE(move->cameraMain->gameObject().activeSelf());
    }
}

TEST_F(HudTest, DeathByDamageEndsTheMissionOnce) {
    build();
    frames(2);
    hit(100);
    EXPECT_EQ(hud->HealthText->text, "100") << "the display updates on the next step";
    steps(1);
    EXPECT_EQ(hud->HealthText->text, "Dead");
    // The first deposit has already been made here, so this is the figure that a late hit must
    // leave alone.
    int gold = saved("gold");
    hit(10);  // a stand-alone damageable's report after the death
    EXPECT_EQ(saved("gold"), gold) << "no second deposit";
    EXPECT_EQ(weapons->deaths, 1);
}

TEST_F(HudTest, DeathEventEndsTheMissionOnce) {
    build();
    frames(2);
    bl_DamageDelegate::OnDie();
    int gold = saved("gold");
    EXPECT_EQ(gold, 20) << "(100 + 0) / 5";
    bl_DamageDelegate::OnDie();
    EXPECT_EQ(saved("gold"), gold);
    EXPECT_EQ(weapons->deaths, 1);
}

// The last zombie can fall (to a barrel, a rocket already flying) after the
// player died: the mission's win then comes after its end.
TEST_F(HudTest, AWinAfterTheDeathNeitherDepositsAgainNorTurnsTheDeathIntoAWin) {
    build();
    frames(2);
    hud->gold = 100;
    // The death deposits first, and its result has to stand when the win arrives below.
    bl_DamageDelegate::OnDie();
    const int gold = saved("gold");
    EXPECT_EQ(gold, 20) << "(100 + 0) / 5";
    hud->gameOver(false);
    EXPECT_EQ(saved("gold"), gold) << "no second deposit";
    EXPECT_NE(hud->gameovrtxt->text, "Mission Completed!");
    EXPECT_EQ(weapons->deaths, 1);
}

// Keeps the flag of each call, so a test can check both that the run ended as a death and that it
// ended once.
class FakeCarGun : public Component, public CarRunEnd {
  public:
    std::vector<bool> ends;
    void GameOver(bool die) override { ends.push_back(die); }
};

TEST_F(HudTest, DeathInTheCarEndsTheCarRun) {
    FakeCarGun* car = nullptr;
    bl_HudDamageManager* carHud = nullptr;
    // Loads a bare scene instead of the player rig: the turret is a child of the object tagged
    // "Player", and the HUD must reach it from there.
    loadScene([&](Scene& s) {
        GameObject& p = s.create("Car");
        p.setTag("Player");
        car = &s.create("Turret", &p).addComponent<FakeCarGun>();
        carHud = &s.create("HUD").addComponent<bl_HudDamageManager>();
    });
    frames(2);
    // Starts at 200 health, so the hit of 200 is exactly fatal.
    carHud->SetUp(200, 200);
    hit(200);
    EXPECT_EQ(car->ends, std::vector<bool>{true});
}

}  // namespace
}  // namespace ob::game
