// The extraction helicopter on a bare pad: rotors, engine sound, three waypoints,
// a landing point, a rider with a local pose and a bare HUD whose summary title
// shows the outcome. Frames are the fixed 60 Hz step unless a case says otherwise.
#include <gtest/gtest.h>

#include "game/missions/helicopter/Helicopter.h"
#include "game/missions/helicopter/HelicopterRoute.h"
#include "game/missions/helicopter/zombieRandomwalk.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/stage/BGMPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// Flies the helicopter through its mission by stepping frames and checking where it is and what
// state it is in. The fixture's build() makes a small scene, and the helpers then step the engine
// until a condition holds or a time limit passes. Tests steer through the helicopter's own fields:
// count at zero asks for the landing, and incpoint() moves the route on. The second fixture adds a
// route director and walkers, so that deaths drive both instead. Cases that loop over settings
// replace the engine and call SetUp() again before building.
constexpr Vec3 kPad{0, 1, 0};
constexpr Vec3 kWaypoints[] = {{0, 20, 40}, {40, 20, 40}, {40, 20, 0}};
constexpr Vec3 kLanding{30, 0.5f, -10};
constexpr Vec3 kSeat{1.1f, 0.2f, 0.3f};
constexpr Vec3 kSeatAngles{0, 90, 0};

// Holds one scene and raw pointers into it. build() must run before the other helpers, which read
// heli, and won() also reads hud; a second build() overwrites the pointers with those of the new
// scene.
class HelicopterTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        save::configure(save::defaultConfig());
        // These are statics, so they outlive the engine and would carry one test's music player
        // into the next.
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        // The system belongs to the current engine object, which is why a test that swaps the
        // engine has to call SetUp() by hand.
        engine->addSystem<AudioSystem>(*engine);
    }

    // frameDt is kept in dt, and runUntil() and timeUntil() step with it. The tests' own seconds()
    // calls do not pick it up, so a case at another rate passes dt to them as well.
    void build(int walkers = 3, float frameDt = test::kFrame) {
        dt = frameDt;
        loadScene([this, walkers](Scene& s) {
            GameObject& music = s.create("BGMPlayer");
            // The music starts with a real clip, so finding a null clip after the first frame
            // shows that the mission cut it.
            music.addComponent<AudioSource>(AudioClip::silence("music", 4)).setLoop(true);
            s.create("Jingles", &music).addComponent<AudioSource>();
            music.addComponent<BGMPlayer>();

            GameObject& h = s.create("Helicopter");
            h.transform().setPosition(kPad);
            h.addComponent<AudioSource>(AudioClip::silence("engine", 2)).setLoop(true);
            heli = &h.addComponent<Helicopter>();
            // A count above zero keeps the helicopter on its route; tests set it to 0 to ask for
            // the landing.
            heli->count = walkers;
            heli->auto1 = mainRotor = &s.create("Main Rotor", &h).addComponent<ui::Spinner>();
            heli->auto2 = tailRotor = &s.create("Tail Rotor", &h).addComponent<ui::Spinner>();
            for (Vec3 at : kWaypoints) {
                GameObject& p = s.create("Waypoint");
                p.transform().setPosition(at);
                heli->points.push_back(&p);
            }
            GameObject& pad = s.create("Landing Point");
            pad.transform().setPosition(kLanding);
            heli->landingpoint = &pad;
            GameObject& rider = s.create("Player", &h);
            rider.transform().setLocalPosition(kSeat);
            rider.transform().setLocalEulerAngles(kSeatAngles);
            heli->player = player = &rider;
            GameObject& cam = s.create("Ending Camera");
            cam.setActive(false);
            heli->maincam = endingCamera = &cam;
            hud = &s.create("HUD").addComponent<bl_HudDamageManager>();
            hud->gameovrtxt = &s.create("Title").addComponent<ui::Text>();
            heli->hud = hud;
            music_ = &music;
        });
        // One frame runs here, so tests see the state after the helicopter's first frame and their
        // clock starts one frame in.
        frames(1, dt);
    }

    Vec3 position() const { return heli->transform().position(); }
    // Runs frames until `done` holds or `limit` seconds pass; true when it held.
    template <class Done>
    bool runUntil(Done done, double limit) {
        // The frame budget is truncated, so it can fall a frame short of the limit. The condition
        // is tested before each step and once more after the last, so a state reached on the final
        // frame still counts.
        for (int i = 0; i < static_cast<int>(limit / dt); ++i) {
            if (done()) return true;
            frames(1, dt);
        }
        return done();
    }
    // Seconds (in whole frames) until `done` holds.
    template <class Done>
    double timeUntil(Done done, double limit) {
        int n = 0;
        // On a timeout this returns roughly the limit rather than an error, so callers compare the
        // result with an expected time that lies well below it.
        while (!done() && n * dt < limit) {
            frames(1, dt);
            ++n;
        }
        return n * dt;
    }
    bool won() const { return hud->gameovrtxt->text == "Mission Completed!"; }
    // Waits out the idle, the spin-up and the climb: the first leg starts.
    void reachCruise() {
        // A fatal failure here only leaves this helper; the calling test carries on.
        ASSERT_TRUE(runUntil([&] { return position().y >= Helicopter::kClimbDoneHeight; }, 60));
    }

    float dt = test::kFrame;
    Helicopter* heli = nullptr;
    ui::Spinner* mainRotor = nullptr;
    ui::Spinner* tailRotor = nullptr;
    GameObject* player = nullptr;
    GameObject* endingCamera = nullptr;
    GameObject* music_ = nullptr;
    bl_HudDamageManager* hud = nullptr;
};

TEST_F(HelicopterTest, WaitsThirteenSecondsWithTheMusicCutThenSpinsUpInFiveSeconds) {
    build();
    EXPECT_EQ(music_->getComponent<AudioSource>()->clip(), nullptr);
    EXPECT_FLOAT_EQ(heli->ads->pitch(), 0);
    seconds(12.9);
    EXPECT_FALSE(heli->turnOn);
    EXPECT_FLOAT_EQ(mainRotor->speed.z, 0);
    // The wait is bracketed: still off at 12.9 s, on by about 13.2 s.
    ASSERT_TRUE(runUntil([&] { return heli->turnOn; }, 0.3));
    double spinUp = timeUntil([&] { return mainRotor->speed.z >= 1000; }, 10);
    // Reaching 1000 in 5 s means the rotor gains 200 per second, the same rate at which it later
    // runs down.
    EXPECT_NEAR(spinUp, 5.0, 2 * dt);
    EXPECT_FLOAT_EQ(tailRotor->speed.z, mainRotor->speed.z);
    EXPECT_NEAR(heli->ads->pitch(), 1.0f, 0.02f);
    EXPECT_TRUE(heli->ads->isPlaying());
    // Nothing moved while the rotors came up to speed.
    EXPECT_EQ(position(), kPad);
}

TEST_F(HelicopterTest, ClimbsStraightUpAndTheFirstLegStartsWhereTheClimbEnds) {
    build();
    reachCruise();
    Vec3 top = position();
    EXPECT_FLOAT_EQ(top.x, kPad.x);
    EXPECT_FLOAT_EQ(top.z, kPad.z);
    // The climb counts as done a little below cruise height, so the first leg must start from the
    // real position and not from an assumed kCruiseHeight.
    EXPECT_LT(top.y, Helicopter::kCruiseHeight);
    EXPECT_EQ(heli->startpt, top);
}

TEST_F(HelicopterTest, EachLegTakesTwentySecondsAtEitherFrameRateThenHovers) {
    for (float frameDt : {1.0f / 60, 1.0f / 30}) {
        SCOPED_TRACE(frameDt);
        // A new engine gives the second frame rate a fresh start; SetUp() must follow it to add
        // the audio system again.
        engine = std::make_unique<Engine>(Engine::Config{});
        SetUp();
        build(3, frameDt);
        reachCruise();
        Vec3 start = position();
        seconds(10, dt);
        // Legs are about 40 m in 20 s, or 2 m/s, so 0.6 m allows roughly 0.3 s of timing drift at
        // the halfway point.
        EXPECT_NEAR(glm::distance(position(), glm::mix(start, kWaypoints[0], 0.5f)), 0, 0.6f);
        // With the first 10 s this makes 20.05 s, just past the end of the leg, so frame rounding
        // cannot leave it short of the waypoint.
        seconds(10.05, dt);
        EXPECT_NEAR(glm::distance(position(), kWaypoints[0]), 0, 1e-3f);
        seconds(5, dt);
        EXPECT_NEAR(glm::distance(position(), kWaypoints[0]), 0, 1e-3f);  // hovers
        // Without a route director nothing else moves the route on, so the test does it by hand.
        heli->incpoint();
        seconds(10, dt);
        EXPECT_NEAR(glm::distance(position(), glm::mix(kWaypoints[0], kWaypoints[1], 0.5f)), 0,
                    0.6f);
        seconds(10.05, dt);
        EXPECT_NEAR(glm::distance(position(), kWaypoints[1]), 0, 1e-3f);
    }
}

TEST_F(HelicopterTest, IncpointStopsAtTheLastWaypoint) {
    build();
    // Three waypoints give indices 0 to 2; six calls would run past the end if the index were not
    // held at 2.
    for (int i = 0; i < 6; ++i) heli->incpoint();
    EXPECT_EQ(heli->curpoint, 2);
}

// Every counted walker down while the rotors still spin up: it stops where it
// is, and lands only once the route has moved on past waypoint 1.
TEST_F(HelicopterTest, ALandingAskedForEarlyWaitsUntilTheRoutePassesWaypointOne) {
    // The index has to be greater than 1: no call leaves it at 0 and one call at 1, which both
    // keep waiting, while two calls reach 2 and let the landing begin.
    const struct {
        int incpoints;
        bool lands;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.incpoints);
        engine = std::make_unique<Engine>(Engine::Config{});
        SetUp();
        build();
        seconds(15);  // two seconds into the spin-up
        heli->count = 0;
        frames(1);
        EXPECT_FALSE(heli->turnOn);
        // About two seconds of spin-up at 200 per second puts this near 400, strictly between
        // stopped and full speed.
        float rotor = mainRotor->speed.z;
        ASSERT_GT(rotor, 0);
        ASSERT_LT(rotor, 1000);
        seconds(30);
        EXPECT_EQ(position(), kPad);
        // The rotor neither gains nor loses speed while the landing waits.
        EXPECT_FLOAT_EQ(mainRotor->speed.z, rotor);
        for (int i = 0; i < c.incpoints; ++i) heli->incpoint();
        // The descent, and the run-down of the little spin there is from 0.7 of it.
        seconds(13);
        EXPECT_EQ(won(), c.lands);
        if (c.lands)
            EXPECT_LT(glm::distance(position(), kLanding), 0.2f * glm::distance(kPad, kLanding));
        else
            EXPECT_EQ(position(), kPad);
    }
}

TEST_F(HelicopterTest, DescendsInTenSecondsRunsTheRotorsDownAndEndsTheMissionWon) {
    build();
    reachCruise();
    seconds(3);
    // Two calls put the index at 2, past waypoint 1, so the landing can start on the next frame
    // instead of waiting.
    heli->incpoint();
    heli->incpoint();
    heli->count = 0;
    frames(1);
    // startpt is taken again when the descent begins, so the path to the pad runs from wherever
    // the first leg was broken off.
    Vec3 from = heli->startpt;
    EXPECT_LT(glm::distance(from, position()), 0.1f);
    seconds(5);
    EXPECT_NEAR(glm::distance(position(), glm::mix(from, kLanding, 0.5f)), 0, 0.1f);
    EXPECT_GT(mainRotor->speed.z, 999);  // the run-down waits for 0.7 of the descent
    seconds(5.05);
    EXPECT_NEAR(glm::distance(position(), kLanding), 0, 1e-3f);
    // At about 10 s the rotor has been slowing for some 3 s, so it is near 400: the helicopter is
    // down, but the mission is not won until the rotor stops.
    EXPECT_LT(mainRotor->speed.z, 1000);
    EXPECT_FALSE(won());
    // The rotors lose 200 degrees per second from 7 s in: stopped after 12 s.
    ASSERT_TRUE(runUntil([&] { return won(); }, 2.5));
    EXPECT_LE(mainRotor->speed.z, 0);
    EXPECT_FLOAT_EQ(tailRotor->speed.z, mainRotor->speed.z);
    EXPECT_FLOAT_EQ(heli->ads->pitch(), 0);
    EXPECT_TRUE(endingCamera->activeSelf());
    EXPECT_FALSE(heli->enabled());
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), Helicopter::kUnlocksLevel);
}

TEST_F(HelicopterTest, TheRidersPoseIsRestoredATenthOfARealSecondAfterTheLanding) {
    build();
    reachCruise();
    heli->incpoint();
    heli->incpoint();
    heli->count = 0;
    // The helicopter disables itself when the mission ends, which is the sign used here; the limit
    // of 15 s covers the 12 s of descent and run-down.
    ASSERT_TRUE(runUntil([&] { return !heli->enabled(); }, 15));
    EXPECT_EQ(player->transform().localPosition(), kSeat);
    // Whatever the end of the mission does to the rider, the seat comes back.
    player->transform().setLocalPosition({0, -3, 0});
    player->transform().setLocalEulerAngles({30, 0, 10});
    seconds(0.05);
    EXPECT_EQ(player->transform().localPosition(), (Vec3{0, -3, 0}));
    // Together with the 0.05 s before it this makes 0.15 s, past the 0.1 s delay.
    seconds(0.1);
    EXPECT_EQ(player->transform().localPosition(), kSeat);
    EXPECT_NEAR(glm::distance(player->transform().localEulerAngles(), kSeatAngles), 0, 1e-3f);
}

TEST_F(HelicopterTest, TheLandingRaisesUnlockedLevelsToFiveButNeverLowersIt) {
    // A lower stored value is raised to 5, an equal one stays, and a player already at 6 keeps it.
    const struct { int stored, expected; } cases[] = {{1, 5}, {4, 5}, {5, 5}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        save::store().save(keys::unlockedlevels, c.stored);
        build();
        // land() is called directly, so the save rule is checked without flying the mission.
        heli->land();
        EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), c.expected);
    }
}

TEST_F(HelicopterTest, WithoutAMainRotorAStandInKeepsTheTimeOfTheSpinUp) {
    build();
    heli->auto1 = nullptr;
    heli->auto2 = nullptr;
    engine->destroy(mainRotor->gameObject());
    // The stand-in comes at start: rebuild with no rotor at all.
    loadScene([this](Scene& s) {
        // This scene also has no engine sound, landing point or HUD, so the spin-up and climb have
        // to run without them.
        GameObject& h = s.create("Helicopter");
        h.transform().setPosition(kPad);
        heli = &h.addComponent<Helicopter>();
        // At zero the helicopter would be asked to land instead of flying.
        heli->count = 1;
        GameObject& p = s.create("Waypoint");
        p.transform().setPosition(kWaypoints[0]);
        heli->points.push_back(&p);
    });
    frames(1);
    ASSERT_TRUE(heli->auto1);
    reachCruise();
    EXPECT_GE(heli->auto1->speed.z, 1000);
}

// The route director on the same pad: one walker per waypoint's crowd.
class HelicopterRouteTest : public HelicopterTest {
  protected:
    void buildRoute() {
        build(3);
        route = &heli->gameObject().addComponent<HelicopterRoute>();
        route->heli = heli;
        route->hoverSeconds = 8;
        for (int c = 0; c < 3; ++c) {
            GameObject& w = engine->activeScene()->create("Walker");
            auto& walker = w.addComponent<zombieRandomwalk>();
            walker.heli = heli;
            route->crowds.push_back({&walker});
            walkers.push_back(&walker);
        }
        frames(1);
    }
    // The hit only takes the health; the frame after it lets the walker's death reach the
    // helicopter's count.
    void kill(int c) {
        walkers[c]->hit(100);
        frames(1);
    }
    // Both parts are needed: the leg in progress must be the one to the current waypoint, and it
    // must have run its full course. The hover time measured below counts from the moment this
    // turns true.
    bool hovering() const { return heli->curpoint == heli->lastcurpoint && heli->timegone >= 1; }

    HelicopterRoute* route = nullptr;
    std::vector<zombieRandomwalk*> walkers;
};

TEST_F(HelicopterRouteTest, AClearedCrowdSendsItOnAtOnceElseTheHoverRunsOut) {
    buildRoute();
    reachCruise();
    ASSERT_TRUE(runUntil([&] { return hovering(); }, 25));
    kill(0);
    // Gives the director a further frame to notice the cleared crowd, well before the 8 s hover
    // could run out.
    frames(1);
    EXPECT_EQ(heli->curpoint, 1);
    ASSERT_TRUE(runUntil([&] { return hovering(); }, 25));
    // Nobody cleared at waypoint 1: it moves on when the hover runs out.
    double hover = timeUntil([&] { return heli->curpoint == 2; }, 20);
    EXPECT_NEAR(hover, route->hoverSeconds, 0.1);
    // Only the first walker died, so the tally went from 3 to 2; leaving waypoint 1 on time does
    // not count its walker.
    EXPECT_EQ(heli->count, 2);
}

TEST_F(HelicopterRouteTest, EveryWalkerDownDuringTheSpinUpStillEndsInALanding) {
    buildRoute();
    seconds(14);  // a second into the spin-up
    for (int c = 0; c < 3; ++c) kill(c);
    EXPECT_LE(heli->count, 0);
    frames(3);
    EXPECT_GT(heli->curpoint, 1);  // the route moved on so the landing could begin
    // One second of spin-up leaves the rotor near 200, so it stops about 1 s after the 7 s mark,
    // well inside the limit.
    EXPECT_TRUE(runUntil([&] { return won(); }, 15));
}

}  // namespace
}  // namespace ob::game
