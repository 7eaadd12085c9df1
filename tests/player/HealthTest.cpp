// Damage reports, fire zones, the low-health mixer effect, the melee rays, the
// action button at purchase points and the death sequence.
#include "PlayerRig.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace ob::game {
namespace {

using test::FakeTutorial;
using test::FakeZombie;
using test::PlayerRig;

// Records what the damage delegate raises, so a test can compare reports, senders, arrows and
// coins after acting on the player. Nothing is recorded until the test calls listen(), and the
// lists keep arrival order.
class HealthTest : public PlayerRig {
  protected:
    // Subscribes the recorders. Tests call it once the scene has settled, so earlier events stay
    // out of the lists. A second call without clearing the delegate would record each event twice.
    void listen() {
        bl_DamageDelegate::OnDamageEvent.add([this](const bl_DamageInfo& i) {
            damages.push_back(i.Damage);
            // Kept as a bare pointer for identity checks, so compare it only with objects that are
            // still in the scene.
            senders.push_back(i.Sender.get());
        });
        bl_DamageDelegate::OnIndicator.add(
            [this](const bl_IndicatorInfo& i) { indicators.push_back(i); });
        bl_DamageDelegate::increaseCoin.add([this](int amt) { coins.push_back(amt); });
    }
    std::vector<float> damages;
    std::vector<GameObject*> senders;
    std::vector<bl_IndicatorInfo> indicators;
    std::vector<int> coins;
};

// The zombie stands at (3, 0, 4), five metres from the origin, and the expected direction keeps
// that length: it is not normalised.
TEST_F(HealthTest, DamageFromASenderPointsTheIndicatorAndThuds) {
    GameObject* zombie = nullptr;
    build([&](Scene& s) {
        zombie = &s.create("Zombie");
        zombie->transform().setPosition({3, 0, 4});
    });
    frames(2);
    listen();
    move->takeDamage(30, zombie);
    ASSERT_EQ(indicators.size(), 1u);
    EXPECT_EQ(indicators[0].Direction, Vec3(3, 0, 4));
    EXPECT_EQ(indicators[0].Sender.get(), zombie);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0], 30);
    EXPECT_EQ(senders[0], zombie);
    EXPECT_FLOAT_EQ(hud->Health, 70);
    EXPECT_TRUE(hitSrc->isPlaying()) << "hurt sound";
    EXPECT_TRUE(jumpSrc->isPlaying()) << "a blow's thud";
}

TEST_F(HealthTest, DamageWithoutASenderKeepsTheLastSenderAndShowsNoArrow) {
    GameObject* zombie = nullptr;
    build([&](Scene& s) { zombie = &s.create("Zombie"); });
    frames(2);
    // This blow lands before listen(), so it appears in no list. It is here to leave the zombie
    // behind as the remembered sender.
    move->takeDamage(5, zombie);
    listen();
    move->takeDamage(12);
    EXPECT_TRUE(indicators.empty());
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0], 12);
    EXPECT_EQ(senders[0], zombie) << "the record keeps its previous sender";
    EXPECT_TRUE(jumpSrc->isPlaying());
}

// The sender's "Fire" tag makes the difference: the hurt sound plays as for a blow, but the thud
// source stays silent.
TEST_F(HealthTest, BurnsHurtWithoutTheThud) {
    GameObject* fire = nullptr;
    build([&](Scene& s) {
        fire = &s.create("Flames");
        fire->setTag("Fire");
    });
    frames(2);
    move->takeDamage(20, fire);
    EXPECT_TRUE(hitSrc->isPlaying());
    EXPECT_FALSE(jumpSrc->isPlaying());
}

TEST_F(HealthTest, DamageAfterDeathIsIgnored) {
    build();
    frames(2);
    listen();
    // The flag is set by hand, so the test covers the early exit in takeDamage alone, without the
    // rest of the death sequence.
    move->dead = true;
    move->takeDamage(10);
    EXPECT_TRUE(damages.empty());
}

TEST_F(HealthTest, FireZoneBurnsEveryTwoSecondsAndLeavingResetsTheCooldown) {
    GameObject* fire = nullptr;
    build([&](Scene& s) { fire = &makeBox(s, "Fire Zone", {0, 1, 0}, {3, 3, 3}, "Fire", true); });
    listen();
    // The shake is read in the frame of the burn: it decays by one a second and a
    // burn adds only 0.2 to 0.4, so a second later nothing would be left to see.
    int frame = 0;
    while (damages.empty() && frame++ < 60) frames(1);
    // An assertion rather than an expectation: if no burn came within the 60 frames, the reads of
    // element 0 below would be out of range.
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_GE(damages[0], 18);
    EXPECT_LE(damages[0], 27);
    EXPECT_EQ(damages[0], std::floor(damages[0])) << "whole points";
    EXPECT_EQ(senders[0], fire);
    // The lower bound gives way by one frame of decay, since the shake may already have faded for
    // a frame when it is read.
    EXPECT_GE(shake->_trauma, 0.2f - ob::test::kFrame) << "the burn shakes the camera";
    EXPECT_LE(shake->_trauma, 0.4f);
    seconds(1);
    EXPECT_EQ(damages.size(), 1u) << "no second burn within the two seconds";
    // Together with the second above this makes 2.5 s since the first burn: past one cooldown,
    // short of two, so exactly one more burn is due.
    seconds(1.5);
    EXPECT_EQ(damages.size(), 2u) << "the second burn after two seconds";

    // The zone moves instead of the player. At this point about 1.5 s of the second cooldown are
    // left, so the third burn below can come so soon only because leaving cleared the wait.
    fire->transform().setPosition({0, 1, 50});  // step out
    steps(3);
    EXPECT_FLOAT_EQ(move->firedmgwait, 0);
    fire->transform().setPosition({0, 1, 0});  // and back in: burns at once
    steps(3);
    EXPECT_EQ(damages.size(), 3u);
}

TEST_F(HealthTest, LowHealthMufflesAndRecoveryOpensTheFilter) {
    build();
    frames(2);
    EXPECT_FLOAT_EQ(mixer().cutoffHz(), 22000);
    move->lowhealth(true);
    EXPECT_FLOAT_EQ(mixer().cutoffHz(), 500);
    EXPECT_TRUE(freaking->loop());
    EXPECT_TRUE(freaking->isPlaying());
    seconds(1);
    EXPECT_FLOAT_EQ(mixer().cutoffHz(), 500) << "stays down while low";
    move->lowhealth(false);
    EXPECT_FALSE(freaking->loop());
    // Fifty physics steps of 0.02 s make the second: 500 + 5000 x 1 = 5500 Hz.
    steps(50);  // one second: 5000 Hz per second
    EXPECT_NEAR(mixer().cutoffHz(), 5500, 1);
    // Five more seconds would carry the cutoff to 30500 Hz, so this also checks that it stops at
    // the fully open 22000.
    steps(250);
    EXPECT_FLOAT_EQ(mixer().cutoffHz(), 22000);
}

// Raising the maximum fills the health up instead of adding the same amount: from 70 with +50 the
// result is 150, not 120.
TEST_F(HealthTest, RaisingTheMaximumHeals) {
    build();
    frames(2);
    move->takeDamage(30);
    move->increase_health(50);
    EXPECT_EQ(move->maxhealth, 150);
    EXPECT_FLOAT_EQ(hud->Health, 150);
    EXPECT_FLOAT_EQ(hud->MaxHealth, 150);
}

// Adds box targets to the event recorder. A landed blow shows in three places: the 80 points on
// the struck zombie, the 20 coins raised and the melee object switched on.
class MeleeTest : public HealthTest {
  protected:
    // A target 1.2 m ahead of the melee origin, turned by `sideways` metres along X.
    static GameObject& target(Scene& s, const char* name, float x, const char* tag) {
        return makeBox(s, name, {x, 1, 1.5f}, {0.3f, 2, 0.3f}, tag);
    }
};

TEST_F(MeleeTest, RightRayFirstAndOneBlowLands) {
    FakeZombie *right = nullptr, *centre = nullptr;
    build([&](Scene& s) {
        // Both zombies are within reach of a ray of their own, so only the order of the rays and
        // the stop after the first hit decide which one is struck.
        right = &target(s, "Right", 0.75f, "Zombie").addComponent<FakeZombie>();
        centre = &target(s, "Centre", 0, "Zombie").addComponent<FakeZombie>();
    });
    frames(3);
    listen();
    move->RaycastForMeleeAttacks();
    EXPECT_EQ(right->blows, std::vector<int>{80});
    EXPECT_TRUE(centre->blows.empty()) << "no ray after a landed blow";
    EXPECT_EQ(coins, std::vector<int>{20});
    EXPECT_TRUE(move->melee->activeSelf());
}

// Unlike a zombie, the practice target doesn't end the sweep: each ray that meets it advances the
// tutorial, while no coins are raised and the melee object stays off.
TEST_F(MeleeTest, PracticeTargetIsToldByEveryRayAndNothingLands) {
    FakeTutorial* tutorial = nullptr;
    Animator* animator = nullptr;
    build([&](Scene& s) {
        // Three metres wide, so the side rays meet it as well as the centre one.
        GameObject& t = makeBox(s, "Practice", {0, 1, 1.5f}, {3, 2, 0.3f}, "Tutorial");
        auto controller = std::make_shared<AnimatorController>();
        // The parameter has to exist on the controller for the value written by the blow to be
        // read back below.
        controller->addInt("state");
        controller->addLayer("Base").addState("down");
        animator = &t.addComponent<Animator>(controller);
    });
    tutorial = &player->addComponent<FakeTutorial>();
    frames(3);
    listen();
    move->RaycastForMeleeAttacks();
    EXPECT_EQ(tutorial->advances, 3) << "all three rays meet the wide target";
    EXPECT_EQ(animator->getInteger("state"), 2);
    EXPECT_TRUE(coins.empty());
    EXPECT_FALSE(move->melee->activeSelf());
}

TEST_F(MeleeTest, BossTagLandsEvenWithoutABossAndAMissingZombieIsLogged) {
    // A struck body of each zombie tag with no zombie component on it: the blow
    // lands either way; the walking zombie and the dog are missed in the log, the
    // boss tag (shared with the ghoul) lands quietly.
    struct Case {
        const char* tag;
        const char* line;  // the warning expected, or empty for none
    } cases[] = {{"Zombie", "Missing zombie on Body."},
                 {"zombiedog", "Missing zombie dog on Body."},
                 {"zombieboss", ""}};
    for (const Case& c : cases) {
        build([&](Scene& s) { target(s, "Body", 0, c.tag); });
        frames(3);
        // The list belongs to the fixture and outlives the rebuilt scene, so the coins of the
        // previous case must go.
        coins.clear();
        listen();
        // Capturing starts after the build and the first frames, so only what the blow itself logs
        // is counted.
        log::Capture capture;
        move->RaycastForMeleeAttacks();
        EXPECT_EQ(coins, std::vector<int>{20}) << c.tag;
        EXPECT_TRUE(move->melee->activeSelf()) << c.tag;
        if (*c.line) {
            EXPECT_EQ(capture.count(c.line), 1) << c.tag;
        } else {
            EXPECT_TRUE(capture.lines().empty()) << c.tag;
        }
        // Drops this case's handlers before the next one calls listen() again; with both sets
        // subscribed, one blow would be recorded as two rewards.
        bl_DamageDelegate::clearAll();
    }
}

// The tagged box that the ray meets is a child, and the component that takes the blow sits only on
// the root, so the search has to climb the hierarchy.
TEST_F(MeleeTest, DogIsFoundOnAParent) {
    FakeZombie* dog = nullptr;
    build([&](Scene& s) {
        GameObject& root = s.create("Dog");
        dog = &root.addComponent<FakeZombie>();
        GameObject& part = target(s, "Dog Body", 0, "zombiedog");
        part.setParent(&root);
    });
    frames(3);
    move->RaycastForMeleeAttacks();
    EXPECT_EQ(dog->blows, std::vector<int>{80});
}

TEST_F(MeleeTest, NothingInReachDoesNothing) {
    build();
    frames(3);
    listen();
    move->RaycastForMeleeAttacks();
    EXPECT_TRUE(coins.empty());
}

// ---- purchase points ----

class FakeObstacle : public Component, public ObstaclePurchase {
  public:
    // The price is repeated as a literal in the gold cases below, as is the drink's 300, so change
    // them together.
    int price = 500, cleared = 0;
    int goldNeeded() const override { return price; }
    void startClearing() override { ++cleared; }
};
class FakeDrink : public Component, public DrinkPurchase {
  public:
    int price = 300, bought = 0;
    int goldNeeded() const override { return price; }
    void Purchase() override { ++bought; }
};
// The test sets the two flags to choose what the action button does: spin for gold, or take the
// gun on offer. The counters tell which of the two happened.
class FakeRoulette : public Component, public GunRoulettePurchase {
  public:
    bool retry = true, offer = false;
    int gun = 6, spins = 0, taken = 0;
    bool canRetry() const override { return retry; }
    bool offersGun() const override { return offer; }
    int offeredGun() const override { return gun; }
    void spin() override { ++spins; }
    void ChangedGun() override { ++taken; }
};

// Builds one purchase point with its button and prompt hidden. Each test then adds the kind of
// purchase it needs to the point, so the same set-up serves obstacle, drink and roulette.
class ActionTest : public HealthTest {
  protected:
    void SetUp() override {
        build([this](Scene& s) {
            point = &s.create("Purchase Point");
            button = &s.create("Action Button");
            prompt = &s.create("Action Prompt");
            button->setActive(false);
            prompt->setActive(false);
        });
        move->ActionButton = button;
        move->actiontxtobj = prompt;
        frames(2);
    }
    // Calls the player directly, as on reaching the point, so no trigger or physics step is
    // needed.
    void enter() { move->EnableActionButton(point, "Press to buy"); }
    GameObject *point = nullptr, *button = nullptr, *prompt = nullptr;
};

TEST_F(ActionTest, PromptTogglesOnEnterAndExit) {
    enter();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_EQ(move->CurActionGameobj.get(), point);
    move->EnableActionButton(point, "");
    EXPECT_FALSE(button->activeSelf());
}

// The price itself is enough: 500 gold buys the obstacle and leaves 0, while 499 buys nothing and
// stays 499.
TEST_F(ActionTest, ObstacleAndDrinkWithEnoughAndTooLittleGold) {
    struct Case {
        bool drink;
        int gold;
        bool buys;
    } cases[] = {{false, 500, true}, {false, 499, false}, {true, 300, true}, {true, 10, false}};
    for (const Case& c : cases) {
        // The point must carry one purchase at a time, so the previous case's component is
        // destroyed and a frame is run before the next is added.
        for (auto* old : point->getComponents<Component>()) engine->destroy(*old);
        frames(1);
        FakeObstacle* obstacle = nullptr;
        FakeDrink* drink = nullptr;
        if (c.drink)
            drink = &point->addComponent<FakeDrink>();
        else
            obstacle = &point->addComponent<FakeObstacle>();
        hud->gold = c.gold;
        button->setActive(false);
        prompt->setActive(false);
        enter();
        move->Action();
        int done = c.drink ? drink->bought : obstacle->cleared;
        int price = c.drink ? 300 : 500;
        EXPECT_EQ(done, c.buys ? 1 : 0) << c.gold;
        EXPECT_EQ(hud->gold, c.buys ? c.gold - price : c.gold);
        EXPECT_EQ(button->activeSelf(), !c.buys) << "a purchase hides the button";
        EXPECT_EQ(freaking->isPlaying(), !c.buys) << "the no-coin sound";
        // Silences a refusal, so that the sound check of the next case can't pass or fail on a
        // leftover.
        freaking->stop();
    }
}

// The two amounts pin the cost of a spin: 979 is refused, and 1000 leaves 20, so it is 980.
TEST_F(ActionTest, RouletteSpinsForGoldAndHandsOverTheDrawnGun) {
    auto& roulette = point->addComponent<FakeRoulette>();
    enter();
    hud->gold = 979;
    move->Action();
    EXPECT_EQ(roulette.spins, 0);
    EXPECT_TRUE(freaking->isPlaying());
    hud->gold = 1000;
    move->Action();
    EXPECT_EQ(roulette.spins, 1);
    EXPECT_EQ(hud->gold, 20);
    EXPECT_TRUE(button->activeSelf()) << "the roulette keeps its button";

    // With no retry left and a gun on offer, the same button hands the gun over. It costs nothing
    // more: the gold stays at 20, far below the price of a spin.
    roulette.retry = false;
    roulette.offer = true;
    move->Action();
    EXPECT_EQ(roulette.taken, 1);
    EXPECT_EQ(weapons->changes, std::vector<int>{6});
    EXPECT_EQ(weapons->currentRefills, 1);
    EXPECT_EQ(hud->gold, 20);
}

TEST_F(ActionTest, DeviceActionButtonBuysOnlyWhileTheButtonShows) {
    auto& drink = point->addComponent<FakeDrink>();
    hud->gold = 1000;
    in().setDeviceButton("Action", true);
    frames(1);
    // The release matters: without it the second press below would be a button still held, not a
    // new press.
    in().setDeviceButton("Action", false);
    frames(1);
    EXPECT_EQ(drink.bought, 0);
    enter();
    in().setDeviceButton("Action", true);
    frames(1);
    in().setDeviceButton("Action", false);
    EXPECT_EQ(drink.bought, 1);
}

// ---- death ----

TEST_F(HealthTest, DeathRemovesBodyLookAndControllerAndDropsTheVolume) {
    build();
    frames(3);
    move->takeDamage(100);
    // Read before the next frames run, because they strip the player of its movement and look
    // components.
    EXPECT_TRUE(move->dead);
    EXPECT_EQ(weapons->deaths, 1) << "the inventory shows the game-over screen";
    frames(2);
    EXPECT_EQ(player->getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(player->getComponent<MouseLookScript>(), nullptr);
    EXPECT_EQ(player->getComponent<PlayerMovementScript>(), nullptr);
    // The capsule is only switched off, whereas the body and the scripts above are removed.
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FLOAT_EQ(mixer().volumeDb(), -20);
}

TEST_F(HealthTest, ANewMissionSetsTheVolumeBack) {
    build();
    // Lowered between two builds, as a death would leave it: the mixer keeps its value until the
    // second build resets it.
    mixer().setFloat("volume", -20);
    build();
    EXPECT_FLOAT_EQ(mixer().volumeDb(), 0);
}

}  // namespace
}  // namespace ob::game
