// The forest's hold: set-up per difficulty and mode, the quality thinning, the
// opening, the spawner's limit and rules, the timer and the win, survival, and
// the ghouls the scene releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/missions/forest/ForestController.h"
#include "game/missions/forest/GhoulAmbush.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/ZombieRecord.h"
#include "game/stage/BGMPlayer.h"
#include "game/weapons/GunInventory.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Timeline.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace ob::game::test {
namespace {

// What the controller sets on a walking zombie.
class ForestWalker : public Component {
  public:
    // Filled in by the setZombieHealth hook that build() installs, so a test can read back the
    // value the controller rolled for this copy.
    int health = 0;
};

// The constructor registers a template under each name and build() hands the same names to the
// controller, so whichever it picks can be instantiated.
const std::string kWalkers[] = {"forest_walker_0", "forest_walker_1"};

// One test's variation of the scene: the first three fields go into the save, the rest shapes the
// objects. The defaults give a story run on medium with everything shown.
struct ForestLayout {
    bool survival = false;
    Difficulty difficulty = Difficulty::med;
    int quality = 2;
    // The counts differ on purpose, so that the trees with no patch at their index can be watched
    // as well.
    int grassPatches = 9, trees = 11;
    // Spawn points: two in front of the player (looking down +Z), three behind.
    std::vector<Vec3> points{{0, 0, 20}, {8, 0, 30}, {0, 0, -20}, {-10, 0, -25}, {12, 0, -5}};
    // Without a message the opening goes straight from the muffled part to the last two seconds,
    // and nothing stops the clock.
    bool withMessage = false;
};

// A forest made of bare objects, with only the parts the controller touches being real. A test
// calls build() and then usually startHold(), after which it steps time and reads the controller,
// the label and the walkers. build() may be called repeatedly in one test; every call loads a new
// scene and points the members at it.
class ForestTest : public ob::test::EngineFixture {
  protected:
    ForestTest() {
        save::configure(save::defaultConfig());
        ZombieRecord::clearAll();
        // The music player keeps its instance and track number in statics, which would otherwise
        // carry over from the test before.
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        engine->addSystem<AnimationSystem>();
        engine->addSystem<AudioSystem>(*engine);
        // A fixed seed makes the spawn intervals, places and health rolls repeat from run to run.
        // Some exact numbers below lean on it, so an extra Random call in the controller can shift
        // them.
        Random::seed(3);
        for (const std::string& name : kWalkers)
            engine->addTemplate(name, [](GameObject& root) {
                root.setTag("Zombie");
                root.addComponent<ForestWalker>();
            });
    }
    ~ForestTest() override {
        Time::setTimeScale(1);
        ZombieRecord::clearAll();
    }

    // Only writes the store. The controller takes the value up when the scene starts or when
    // updateSettings() is called.
    void saveQuality(int quality) {
        settings s;
        s.quality = quality;
        save::store().save(keys::setting, s);
    }

    void build(const ForestLayout& layout) {
        save::store().save(keys::survival, layout.survival);
        save::store().save(keys::difficulty, layout.difficulty);
        saveQuality(layout.quality);
        // The layout is captured by value, so the scene builder does not depend on the lifetime of
        // the caller's object.
        loadScene([this, layout](Scene& s) {
            GameObject& p = s.create("Player");
            p.setTag("Player");
            plms = &p.addComponent<PlayerMovementScript>();
            // A child of the player, as the win has to detach it before the player is switched
            // off.
            post = &s.create("Post Processing", &p).addComponent<PostProcessVolume>();
            weapons = &p.addComponent<GunInventory>();
            gun = &s.create("Gun", &p);
            player = &p;

            GameObject& music = s.create("BGMPlayer");
            music.addComponent<AudioSource>();
            s.create("Jingles", &music).addComponent<AudioSource>();
            music.addComponent<BGMPlayer>();

            // The HUD is found from the timer label's root.
            GameObject& canvas = s.create("HUD Canvas");
            hud = &canvas.addComponent<bl_HudDamageManager>();
            hud->gameovrtxt = &s.create("Title", &canvas).addComponent<ui::Text>();
            label = &s.create("Timer", &canvas).addComponent<ui::Text>();

            GameObject& grass = s.create("Grass");
            for (int i = 0; i < layout.grassPatches; ++i) s.create("Patch", &grass);
            GameObject& trees = s.create("Trees");
            for (int i = 0; i < layout.trees; ++i) s.create("Tree", &trees);
            holder = &s.create("Zombie Holder");
            heli = &s.create("Helicopter");
            cam = &s.create("Intro Camera");
            blck = &s.create("Survival Only");
            // Starts off, so that finding it on in survival proves the controller switched it.
            blck->setActive(false);
            if (layout.withMessage) {
                message = &s.create("Message");
                message->setActive(false);
            }

            GameObject& c = s.create("Forest Controller");
            ending = &c.addComponent<Timeline>();
            ending->duration = 5;
            // Disabled from the start, so that an enabled ending can only be the win's doing.
            ending->setEnabled(false);
            auto& ctrl = c.addComponent<ForestController>();
            ctrl.grass = &grass;
            ctrl.trees = &trees;
            ctrl.heli = heli;
            ctrl.cam = cam;
            ctrl.blck = blck;
            ctrl.message = message;
            ctrl.zombies.assign(std::begin(kWalkers), std::end(kWalkers));
            ctrl.timecounter = label;
            ctrl.zombieHolder = holder;
            for (Vec3 at : layout.points) {
                GameObject& point = s.create("Spawn Point");
                point.transform().setPosition(at);
                ctrl.instpoints.push_back(&point);
            }
            // Stands in for the game's way of giving a zombie its health. A copy without a
            // ForestWalker is passed over.
            ctrl.setZombieHealth = [](GameObject& z, int health) {
                if (auto* w = z.getComponent<ForestWalker>()) w->health = health;
            };
            controller = &ctrl;
        });
        weapons->currentGun = gun;
    }

    // The opening (8 s muffled, no dialogue here, 2 s) is over: the hold runs.
    void startHold() {
        controller->startcutScene();
        seconds(10.05);
        ASSERT_TRUE(controller->holding);
    }

    // Every spawned copy, in the scene or in a switched-off holder.
    std::vector<ForestWalker*> walkers() const {
        std::vector<ForestWalker*> out;
        // Goes through the holder's children rather than a scene search, so copies are still found
        // after the win has switched the holder off. Those already marked for destruction are left
        // out although they are still attached.
        for (Transform* t : holder->transform().children())
            if (auto* w = t->gameObject().getComponent<ForestWalker>())
                if (!w->gameObject().destroyRequested()) out.push_back(w);
        return out;
    }
    // One flag per child in child order, so the position in the result is the index the thinning
    // rule works on. It reads the child's own switch, whatever the state of its parent.
    std::vector<bool> shown(const Ref<GameObject>& parent) const {
        std::vector<bool> out;
        for (Transform* t : parent->transform().children())
            out.push_back(t->gameObject().activeSelf());
        return out;
    }
    // Reads the mixer's exposed parameter: 500 is the muffled opening and 22000 fully open. A
    // failed read marks the test as failed and yields 0.
    float pitch() const {
        float hz = 0;
        EXPECT_TRUE(plms->mainaudiomixer && plms->mainaudiomixer->getFloat("Pitch", hz));
        return hz;
    }
    // The win switches the player object off while a death leaves it on, which tells the two game
    // overs apart.
    bool won() const { return !player->activeSelf(); }

    GameObject* player = nullptr;
    PlayerMovementScript* plms = nullptr;
    PostProcessVolume* post = nullptr;
    GunInventory* weapons = nullptr;
    Ref<GameObject> gun;  // the game-over screen may remove it
    bl_HudDamageManager* hud = nullptr;
    ui::Text* label = nullptr;
    GameObject *holder = nullptr, *heli = nullptr, *cam = nullptr, *blck = nullptr;
    GameObject* message = nullptr;
    Timeline* ending = nullptr;
    ForestController* controller = nullptr;
};

TEST_F(ForestTest, SetUpByDifficultyAndMode) {
    const struct {
        Difficulty difficulty;
        bool survival;
        int init;
    } rows[] = {{Difficulty::easy, false, 40},
                {Difficulty::med, false, 70},
                {Difficulty::hard, false, 100},
                {Difficulty::easy, true, 40}};
    // build() runs once per row, so each combination meets a controller that has just set itself
    // up.
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.difficulty) << " " << row.survival);
        ForestLayout layout;
        layout.difficulty = row.difficulty;
        layout.survival = row.survival;
        build(layout);
        EXPECT_EQ(controller->init, row.init);
        EXPECT_EQ(controller->survival, row.survival);
        // Five minutes in seconds, set in survival too although it never runs down there.
        EXPECT_EQ(controller->remaintime, 300);
        EXPECT_EQ(controller->plms.get(), plms);
        EXPECT_EQ(heli->activeSelf(), !row.survival);
        EXPECT_EQ(cam->activeSelf(), !row.survival);
        EXPECT_EQ(label->gameObject().activeSelf(), !row.survival);
        EXPECT_EQ(blck->activeSelf(), row.survival);
        ASSERT_TRUE(BGMPlayer::thisone && BGMPlayer::thisone->thisAud);
        EXPECT_FLOAT_EQ(BGMPlayer::thisone->thisAud->volume(), 1);
    }
}

TEST_F(ForestTest, QualityThinsGrassAndTreesByIndex) {
    // 9 patches, 11 trees: trees 9 and 10 have no patch and are never touched.
    const std::vector<bool> all(9, true);
    // Indices 0, 2, 4, 6 and 8 are off.
    const std::vector<bool> evensOff{false, true, false, true, false, true, false, true, false};
    // Indices 0, 4 and 8 are off. Each of them is even too, which is why going from 1 to 0 ends in
    // the same state as 0 alone.
    const std::vector<bool> foursOff{false, true, true, true, false, true, true, true, false};
    // Each row sets the scene up at one quality and then changes to another. Qualities 0 and 1
    // only switch things off: after 0, index 2 stays off under 1, although 1 by itself would have
    // left it on. Going to 2 or 3 brings everything back.
    const struct {
        const char* why;
        int from, to;
        std::vector<bool> after;
    } rows[] = {
        {"0 switches even indices off", 2, 0, evensOff},
        {"1 switches multiples of 4 off", 2, 1, foursOff},
        {"0 then 1 switches nothing back on", 0, 1, evensOff},
        {"1 then 0 adds the evens", 1, 0, evensOff},
        {"0 then 2 switches everything on", 0, 2, all},
        {"1 then 3 switches everything on", 1, 3, all},
        {"an unknown quality changes nothing", 0, 7, evensOff},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        ForestLayout layout;
        layout.quality = row.from;
        build(layout);
        saveQuality(row.to);
        controller->updateSettings();  // the settings screen saved in the mission
        EXPECT_EQ(shown(controller->grass), row.after);
        std::vector<bool> trees = shown(controller->trees);
        // Only the first nine trees have a patch at their index and follow the rule; the last two
        // are checked separately below.
        EXPECT_EQ(std::vector<bool>(trees.begin(), trees.begin() + 9), row.after);
        EXPECT_TRUE(trees[9] && trees[10]) << "trees beyond the patches";
    }
}

// Steps to just before and just after each change: no dialogue at 7.9 s but there at 8.1 s, no
// hold at 9.9 s but running at 10.2 s.
TEST_F(ForestTest, OpeningMuffles8SecondsThenTheDialogueThenTwoSeconds) {
    ForestLayout layout;
    layout.withMessage = true;
    build(layout);
    frames(2);  // the player has started (and opened the filter)
    controller->startcutScene();
    EXPECT_FLOAT_EQ(pitch(), 500) << "muffled at once";
    frames(1);
    EXPECT_LT(pitch(), 1000) << "the player's filter only creeps back";
    seconds(7.9);
    EXPECT_FALSE(message->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(message->activeSelf()) << "the dialogue at 8 s";
    seconds(1.8);
    EXPECT_FALSE(controller->holding);
    EXPECT_TRUE(walkers().empty());
    seconds(0.3);
    EXPECT_FLOAT_EQ(pitch(), 22000);
    EXPECT_TRUE(controller->holding);
    controller->startcutScene();  // a second call does not start a second run
    // One spawner waiting 2 to 4 s makes between 30 / 4 = 7 and 30 / 2 = 15 zombies in this time.
    // A second one running beside it would about double that.
    seconds(30);
    EXPECT_LE(walkers().size(), 15u) << "one spawner: a zombie every 2 to 4 s";
    EXPECT_GE(walkers().size(), 7u);
}

TEST_F(ForestTest, SpawnsBehindThePlayerWithHealthFromInitUnderTheHolder) {
    ForestLayout layout;
    layout.difficulty = Difficulty::easy;
    build(layout);
    startHold();
    // At the longest wait of 4 s, 120 s still gives the 30 copies asserted below, enough to judge
    // the spread of health.
    seconds(120);
    std::vector<ForestWalker*> spawned = walkers();
    ASSERT_GE(spawned.size(), 30u);
    // Nothing has died, so the running count and the copies under the holder must agree.
    EXPECT_EQ(controller->count, static_cast<int>(spawned.size()));
    // Both start beyond the possible values, so the first walker replaces them.
    int low = 1000, high = 0;
    for (ForestWalker* w : spawned) {
        Vec3 at = w->transform().position();
        // The player stands at the origin looking down +Z, so the points behind it are those with
        // negative z, three of the five in the layout.
        EXPECT_LT(at.z, 0) << "only the points behind the player";
        EXPECT_EQ(w->transform().parent(), &holder->transform());
        EXPECT_EQ(w->transform().rotation(), kIdentity);
        low = std::min(low, w->health);
        high = std::max(high, w->health);
    }
    // The roll is init plus 0 to 19, here 40 to 59 on easy. Meeting both ends exactly depends on
    // the number of walkers and on the fixed seed.
    EXPECT_EQ(low, 40);
    EXPECT_EQ(high, 59) << "init .. init + 19";
}

// The spawner works while count is 50 or less, so the highest number alive is 51: the check passes
// at 50 and the new zombie makes one more.
TEST_F(ForestTest, FiftyOneAliveIdleTheSpawnerUntilDeathsBringItTo50) {
    build({});
    startHold();
    // Set by hand, which saves waiting for 51 real spawns; the limit looks at this counter and not
    // at the holder's children.
    controller->count = 51;
    const std::size_t before = walkers().size();
    seconds(20);
    EXPECT_EQ(walkers().size(), before) << "51 alive: nothing spawns";
    // The global event that a dying zombie raises; the controller listens to it and takes one off
    // the count.
    ZombieRecord::ZombieDie();
    EXPECT_EQ(controller->count, 50);
    // Just over the longest wait of 4 s, so one spawn is certain. It brings the count back to 51,
    // so a second cannot follow.
    seconds(4.1);
    EXPECT_EQ(walkers().size(), before + 1) << "at 50 one more comes";
    EXPECT_EQ(controller->count, 51);
    seconds(10);
    EXPECT_EQ(walkers().size(), before + 1);
}

TEST_F(ForestTest, AgentSpeedRule) {
    const struct { float templateSpeed, agent; } rows[] = {{0, 3}, {0.99f, 3}, {1, 4}, {2.5f, 10}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(ForestController::agentSpeed(row.templateSpeed), row.agent)
            << row.templateSpeed;
}

// Zero on the label is not yet the win. The clock shows 0:00 after 300 s, and the tick after that
// takes it to -1 and ends the mission.
TEST_F(ForestTest, TimerLabelAndTheWinASecondAfterZero) {
    const struct {
        int remaintime;
        const char* text;
    } labels[] = {{299, "4:59"}, {65, "1:05"}, {60, "1:00"}, {9, "0:09"}, {0, "0:00"}};
    // Minutes are not padded and seconds have two digits: 65 is 1 * 60 + 5 and reads 1:05.
    for (const auto& row : labels) EXPECT_EQ(ForestController::timeText(row.remaintime), row.text);

    build({});
    startHold();
    seconds(1);
    EXPECT_EQ(label->text, "4:59") << "one second into the hold";
    seconds(299);
    EXPECT_EQ(label->text, "0:00") << "five minutes in";
    EXPECT_FALSE(won());
    EXPECT_TRUE(holder->activeSelf());
    seconds(1);
    ASSERT_TRUE(won()) << "301 s after the start";
    EXPECT_EQ(label->text, "0:00");
    EXPECT_TRUE(plms->dead) << "the HUD's game over, mission completed";
    EXPECT_FALSE(holder->activeSelf());
    // The game over may remove the gun altogether, so an empty reference counts as well as a gun
    // that is switched off.
    EXPECT_TRUE(!gun || !gun->activeSelf()) << "the gun in hand is gone";
    // The player is switched off by the win and would take its children along. Detached, the
    // volume stays active for the ending cutscene.
    EXPECT_EQ(post->transform().parent(), nullptr) << "the grade left the player";
    EXPECT_TRUE(post->gameObject().activeInHierarchy());
    EXPECT_TRUE(ending->enabled());
    EXPECT_TRUE(ending->isPlaying()) << "the ending cutscene";
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 3);
    const std::size_t atWin = walkers().size();
    // Five minutes of spawning may have filled the limit; without this reset the spawner could be
    // idle for that reason alone.
    controller->count = 0;  // room under the limit
    seconds(20);
    // The value at which the win fired; twenty more seconds do not lower it.
    EXPECT_EQ(controller->remaintime, -1) << "the timer stopped";
    EXPECT_GT(walkers().size(), atWin) << "the spawner runs on";
    // New copies still go under the holder, which is switched off, so none of them is active in
    // the scene.
    for (ForestWalker* w : walkers())
        EXPECT_FALSE(w->gameObject().activeInHierarchy()) << "later copies stay out of the scene";
}

// The win lifts the saved value to 3 when it is lower and never takes progress back: 5 stays 5.
TEST_F(ForestTest, WinRaisesUnlockedLevelsToThreeOnly) {
    const struct { int saved, after; } rows[] = {{0, 3}, {2, 3}, {3, 3}, {5, 5}};
    for (const auto& row : rows) {
        build({});
        // Saved after build(), since the win compares with what is in the store at that moment.
        save::store().save(keys::unlockedlevels, row.saved);
        startHold();
        // At 0 the next tick takes the clock to -1, so the win follows within about a second
        // instead of five minutes.
        controller->remaintime = 0;
        seconds(1.05);
        ASSERT_TRUE(won());
        EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), row.after) << row.saved;
    }
}

TEST_F(ForestTest, ADeathBeforeTheEndIsNotWonWhenTheClockRunsOut) {
    build({});
    startHold();
    // Three seconds left and five to run, so the clock passes the point at which the win would
    // have come.
    controller->remaintime = 3;
    hud->gameOver(true);  // the player died
    seconds(5);
    // The clock goes on after a death. It is the win that has to notice the earlier game over and
    // hold back.
    EXPECT_LT(controller->remaintime, 0);
    EXPECT_TRUE(player->activeSelf()) << "no ending over a death";
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(ending->enabled());
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 0) << "nothing unlocked";
}

TEST_F(ForestTest, SurvivalSpawnsWithoutATimer) {
    ForestLayout layout;
    layout.survival = true;
    build(layout);
    startHold();
    // Longer than the 300 s of the story's clock, and enough for the limit: even at 4 s each, 330
    // / 4 is 82 spawns.
    seconds(330);
    EXPECT_FALSE(won()) << "survival ends only with the player's death";
    EXPECT_EQ(controller->remaintime, 300);
    // Together with the next check this pins the count to exactly 51.
    EXPECT_GE(controller->count, 51) << "it spawns up to the limit";
    EXPECT_LE(controller->count, 51);
}

TEST_F(ForestTest, GhoulsReleasedByTheSceneAreCountedIn) {
    build({});
    // A bare object with no ForestWalker: the ambush only needs something to switch on.
    GameObject& ghoul = player->scene().create("Ghoul", holder);
    ghoul.setActive(false);
    auto& ambush = controller->gameObject().addComponent<GhoulAmbush>();
    ambush.forest = controller;
    // Due 5 s after the hold begins, not after the scene loads.
    ambush.releases.push_back({&ghoul, 5});
    // Four times the release delay with the opening never started, which shows that the ambush
    // waits for the hold.
    seconds(20);
    EXPECT_FALSE(ghoul.activeSelf()) << "the hold has not begun";
    startHold();
    // Clears what may have spawned already and leaves room under the limit.
    controller->count = 0;
    seconds(4.9);
    EXPECT_FALSE(ghoul.activeSelf());
    // Read about 0.05 s before the release. The difference of one below holds as long as no walker
    // spawns in the 0.2 s between, which the fixed seed keeps repeatable.
    const int before = controller->count;
    seconds(0.2);
    EXPECT_TRUE(ghoul.activeSelf());
    EXPECT_EQ(controller->count, before + 1);
    // Its corpse raises the zombie-died event like a walker's.
    ZombieRecord::ZombieDie();
    EXPECT_EQ(controller->count, before);
    seconds(10);
    // The flag stays up after the release, so this ghoul is not sent and counted a second time.
    EXPECT_TRUE(ambush.releases[0].released);
}

}  // namespace
}  // namespace ob::game::test
