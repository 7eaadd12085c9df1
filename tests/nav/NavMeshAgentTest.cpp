/*
 * Runs crowd agents through small generated levels and checks what they do against distances
 * worked out from the level's geometry. NavMeshAgentTest loads the wall level with one agent
 * before each test, while NavMeshAgentLevelTest loads nothing, so its tests build a level first. A
 * test then sets a destination, advances the engine by frames or seconds and compares the
 * transform, the simulated position and the remaining distance. Requests need frames to take
 * effect, so most checks follow a short run; where a check comes straight after a call, the call
 * itself must do the work. The later tests set a focus and read the steering detail the world
 * gives each agent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nav/NavFixture.h"
#include "platform/core/Time.h"

namespace ob::test {
namespace {

// Start and target face each other across the middle of the wall, so the 16 m straight line
// between them is blocked and a path has to go round an end at z = 7 or -7.
constexpr Vec3 kStart{-8, 0, 0};
constexpr Vec3 kTarget{8, 0, 0};

class NavMeshAgentTest : public NavFixture {
  protected:
    void SetUp() override { loadWithAgents(buildWallLevel, {kStart}); }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsAtStoppingDistance) {
    agent().setStoppingDistance(1.0f);
    NavPath planned;
    // calculatePath fills the plan before it returns and does not set the agent walking, so it can
    // serve as the yardstick for the walk below.
    ASSERT_TRUE(agent().calculatePath(kTarget, planned));
    EXPECT_EQ(planned.status, NavPathStatus::complete);
    // An unobstructed path has two corners, its start and its end; a third proves at least one
    // turn.
    EXPECT_GE(planned.corners.size(), 3u) << "the straight line is blocked by the wall";

    ASSERT_TRUE(agent().setDestination(kTarget));
    // The destination's own search runs inside the simulation, so the remaining distance is
    // compared only after a few frames. The half metre of slack covers what the agent walks
    // meanwhile.
    frames(3);
    EXPECT_NEAR(agent().remainingDistance(), planned.length(), 0.5f);

    float widest = 0;
    float lastRemaining = agent().remainingDistance();
    // Advances one frame at a time, 900 in all, so that a brief cut through the wall cannot slip
    // between two checks.
    for (int i = 0; i < 60 * 15; ++i) {
        frames(1);
        const Vec3 p = position();
        widest = std::max(widest, std::abs(p.z));
        // Both conditions must hold to be inside the wall's footprint: crossing x = 0 is fine at z
        // = 7.6 and wrong at z = 6.
        ASSERT_FALSE(std::abs(p.x) < kWallHalfX && std::abs(p.z) < kWallHalfZ)
            << "walked through the wall at " << p.x << ", " << p.z;
        // Progress is compared every 30 frames with 5 cm of slack, so small corrections by the
        // steering do not count as walking backwards.
        if (i % 30 == 0) {
            EXPECT_LE(agent().remainingDistance(), lastRemaining + 0.05f);
            lastRemaining = agent().remainingDistance();
        }
    }
    EXPECT_GT(widest, kWallHalfZ) << "went round the end of the wall";
    EXPECT_LE(agent().remainingDistance(), 1.0f + 0.05f);
    EXPECT_GT(agent().remainingDistance(), 0.5f) << "brakes near the stopping distance";
    // By now the wall is behind the agent and the rest of the path is one straight piece, so the
    // path distance and the flat distance must agree.
    EXPECT_NEAR(flatDistance(position(), kTarget), agent().remainingDistance(), 0.05f);
    EXPECT_LT(glm::length(agent().velocity()), 0.05f);
    // Arriving does not clear the path; the agent stands at its stopping distance and still has
    // it.
    EXPECT_TRUE(agent().hasPath());
}

TEST_F(NavMeshAgentTest, SpeedZeroStandsStillAndKeepsItsPath) {
    agent().setSpeed(0);
    ASSERT_TRUE(agent().setDestination(kTarget));
    seconds(2);
    EXPECT_LT(glm::distance(position(), kStart), 1e-4f);
    EXPECT_TRUE(agent().hasPath());
    // The destination is not set again: walking on after only the speed changes shows that the
    // path was kept through the two seconds of standing.
    agent().setSpeed(3.5f);
    seconds(1);
    EXPECT_GT(glm::distance(position(), kStart), 1.0f);
}

TEST_F(NavMeshAgentTest, StopHoldsAtOnceAndResumeContinues) {
    ASSERT_TRUE(agent().setDestination(kTarget));
    seconds(1);
    agent().stop();
    // The position is taken one frame after the stop, when it has taken effect. From then on the
    // agent may not drift even a tenth of a millimetre, so there is no slow braking phase.
    frames(1);
    const Vec3 held = position();
    seconds(1);
    EXPECT_LT(glm::distance(position(), held), 1e-4f);
    EXPECT_TRUE(agent().isStopped());
    // Resuming needs no new destination, which shows that stopping pauses the path and does not
    // drop it.
    agent().resume();
    seconds(1);
    EXPECT_GT(glm::distance(position(), held), 1.0f);
}

TEST_F(NavMeshAgentTest, DisabledAgentNeitherMovesNorPlans) {
    agent().setEnabled(false);
    // Disabling takes the agent out of the crowd at once, with no frame in between, and both kinds
    // of path request are refused until it is enabled again.
    EXPECT_EQ(world->agentCount(), 0);
    EXPECT_FALSE(agent().setDestination(kTarget));
    NavPath path;
    EXPECT_FALSE(agent().calculatePath(kTarget, path));
    // A refused request still writes to the path it was given, so a caller can rely on the status
    // as well as on the return value.
    EXPECT_EQ(path.status, NavPathStatus::invalid);
    seconds(1);
    EXPECT_LT(glm::distance(position(), kStart), 1e-4f);

    agent().setEnabled(true);
    EXPECT_EQ(world->agentCount(), 1);
    EXPECT_FALSE(agent().hasPath()) << "a re-enabled agent starts without a path";
    ASSERT_TRUE(agent().setDestination(kTarget));
    seconds(1);
    EXPECT_GT(glm::distance(position(), kStart), 1.0f);
}

TEST_F(NavMeshAgentTest, DisablingMidWalkHaltsAndForgetsThePath) {
    ASSERT_TRUE(agent().setDestination(kTarget));
    seconds(1);
    agent().setEnabled(false);
    const Vec3 held = position();
    seconds(1);
    // Exact equality is meant here: nothing may write the transform of a disabled agent. After
    // enabling, the check below allows 5 cm, but the agent must not take up its old walk.
    EXPECT_EQ(position(), held);
    agent().setEnabled(true);
    seconds(1);
    EXPECT_LT(glm::distance(position(), held), 0.05f);
}

TEST_F(NavMeshAgentTest, NothingMovesAtTimeScaleZero) {
    ASSERT_TRUE(agent().setDestination(kTarget));
    Time::setTimeScale(0);
    seconds(1);
    // This has to stay an EXPECT. A failing ASSERT would leave the test before the time scale is
    // set back to 1, and that setting is static, not part of the fixture.
    EXPECT_LT(glm::distance(position(), kStart), 1e-4f);
    Time::setTimeScale(1);
    seconds(1);
    EXPECT_GT(glm::distance(position(), kStart), 1.0f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    ASSERT_TRUE(agent().setDestination(kTarget));
    // The point lies 0.3 m above the ground and has to be snapped down to height 0. No frame runs
    // before the next two checks, so the warp itself must move both the transform and the
    // simulated position.
    ASSERT_TRUE(agent().warp({5, 0.3f, 5}));
    EXPECT_LT(glm::distance(position(), Vec3(5, 0, 5)), 0.05f) << "snapped to the mesh at once";
    EXPECT_LT(glm::distance(agent().nextPosition(), Vec3(5, 0, 5)), 0.05f);
    // The destination was set before the warp. From (5, 5) to (8, 0) is sqrt(9 + 25), about 5.8 m,
    // to be covered in three seconds.
    seconds(3);
    EXPECT_LT(flatDistance(position(), kTarget), 0.5f) << "walked on from the warp point";
}

TEST_F(NavMeshAgentTest, WarpFarFromTheMeshFailsAndMovesNothing) {
    // Two ways to be too far: 10 m above the ground, and 10 m past its edge at x = 20. Neither may
    // disturb the agent's place on the mesh.
    EXPECT_FALSE(agent().warp({5, 10, 5}));
    EXPECT_FALSE(agent().warp({30, 0, 0}));
    EXPECT_LT(glm::distance(position(), kStart), 1e-4f);
    EXPECT_TRUE(agent().isOnNavMesh());
}

TEST_F(NavMeshAgentTest, MovingTheTransformPlacesTheAgentThere) {
    ASSERT_TRUE(agent().setDestination(kTarget));
    frames(2);
    // Writes the transform directly instead of warping; the next frames must carry the new place
    // into the simulation. The 0.2 m tolerance leaves room for the first steps taken from there.
    agent().transform().setPosition({4, 0, -10});
    frames(2);
    EXPECT_LT(flatDistance(agent().nextPosition(), {4, 0, -10}), 0.2f);
    // The destination survives the move: from (4, -10) to (8, 0) is about 10.8 m, walked without
    // another request.
    seconds(5);
    EXPECT_LT(flatDistance(position(), kTarget), 0.5f);
}

TEST_F(NavMeshAgentTest, WithoutPositionUpdatesOnlyTheSimulationMoves) {
    agent().setUpdatePosition(false);
    ASSERT_TRUE(agent().setDestination(kTarget));
    seconds(1);
    EXPECT_LT(glm::distance(position(), kStart), 1e-4f);
    // The simulated agent walks on ahead while the transform stays at the start, which lets other
    // code decide how the object follows.
    EXPECT_GT(glm::distance(agent().nextPosition(), kStart), 2.0f);
    agent().setUpdatePosition(true);
    // Turning the updates back on must bring the transform to the simulated position at once, as
    // no frame runs in between.
    EXPECT_LT(glm::distance(position(), agent().nextPosition()), 1e-4f);
}

TEST_F(NavMeshAgentTest, SetNextPositionMovesAlongTheMeshOnly) {
    agent().setUpdatePosition(false);
    agent().setNextPosition({-8, 0, 1.5f});
    EXPECT_LT(glm::distance(agent().nextPosition(), Vec3(-8, 0, 1.5f)), 0.05f);
    // The goal is open ground half a metre beyond the wall's far face. A jump to the nearest mesh
    // point would land at positive x, so the check below shows that the move slides along the mesh
    // and is held on the near side.
    agent().setNextPosition({1, 0, 1.5f});  // into the wall: stops at its face
    EXPECT_LT(agent().nextPosition().x, -kWallHalfX);
}

TEST_F(NavMeshAgentTest, ResetPathDropsTheDestination) {
    ASSERT_TRUE(agent().setDestination(kTarget));
    seconds(0.5);
    agent().resetPath();
    EXPECT_FALSE(agent().hasPath());
    EXPECT_EQ(agent().remainingDistance(), 0);
    // Unlike a stop, a reset path is not required to halt the agent at once, so it gets two
    // seconds to come to rest before its position is held against a later one.
    seconds(2);
    const Vec3 rest = position();
    seconds(1);
    EXPECT_LT(glm::distance(position(), rest), 1e-3f);
}

TEST_F(NavMeshAgentTest, DestroyedAgentLeavesTheCrowd) {
    engine->destroy(agent().gameObject());
    // The frame lets the destruction go through; agent() must not be used after this, since the
    // fixture still holds the old pointer.
    frames(1);
    EXPECT_EQ(world->agentCount(), 0);
}

// ---- other levels ---------------------------------------------------------------

class NavMeshAgentLevelTest : public NavFixture {};

TEST_F(NavMeshAgentLevelTest, TurnsTowardTravelAtItsAngularSpeed) {
    loadWithAgents(buildWallLevel, {{-8, 0, 12}});
    // The way to the target runs straight along +X at z = 12, clear of the wall, so the agent has
    // half a turn to make.
    agent().transform().setEulerAngles({0, 270, 0});  // facing -X, away from the target
    agent().setAngularSpeed(90);
    // A high acceleration gives the agent a direction of travel almost at once, so the half second
    // measured below is nearly all turning.
    agent().setAcceleration(100);
    ASSERT_TRUE(agent().setDestination({8, 0, 12}));
    const Quat before = agent().transform().rotation();
    seconds(0.5);
    // At 90 degrees a second, half a second allows 45 degrees, plus 2 of slack. The lower bound of
    // 20 shows that the turn has begun and is not made in one jump.
    EXPECT_LE(angleBetween(before, agent().transform().rotation()), 90 * 0.5f + 2.0f);
    EXPECT_GT(angleBetween(before, agent().transform().rotation()), 20.0f);
    seconds(3);
    // The 180 degrees need two seconds and 3.5 have passed by now; 0.95 means within about 18
    // degrees of +X.
    EXPECT_GT(agent().transform().forward().x, 0.95f);
}

TEST_F(NavMeshAgentLevelTest, HeightFollowsTheMeshUpARamp) {
    loadWithAgents(
        [](Scene& s) {
            addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
            // The ramp climbs 1.5 m from x = 4 to x = 10, where it meets the top of the deck that
            // spans x = 10 to 16. Nothing is marked as an obstacle, so all three join into one
            // walkable surface.
            addNavSource(s, "Ramp", rampMesh(6, 1.5f, 6), {4, 0, 0}, false);
            addNavSource(s, "Deck", boxMesh({6, 1.5f, 6}), {13, 0, 0}, false);
        },
        {{-5, 0, 0}});
    agent().setBaseOffset(0.25f);
    ASSERT_TRUE(agent().setDestination({13, 1.5f, 0}));
    bool sawMidRamp = false;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        const Vec3 p = position();
        if (p.x > 6.5f && p.x < 7.5f) {
            sawMidRamp = true;
            // The slope is 1.5 / 6 = 0.25, so the middle at x = 7 is 0.75 m high. The 1 m window
            // changes that by up to 0.125 m either way, which the tolerance includes, and the base
            // offset adds 0.25 m.
            EXPECT_NEAR(p.y, 0.75f + 0.25f, 0.2f);
        }
    }
    // Without this flag the height check would pass unnoticed if the agent never came through the
    // window.
    EXPECT_TRUE(sawMidRamp);
    EXPECT_LT(flatDistance(position(), {13, 0, 0}), 0.3f);
    EXPECT_NEAR(position().y, 1.5f + 0.25f, 0.15f);
}

TEST_F(NavMeshAgentLevelTest, UnreachableDestinationGivesAPartialPath) {
    loadWithAgents(
        [](Scene& s) {
            addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
            // The island's top is walkable, 3 m up and with no ramp, so the goal is on the mesh
            // but cannot be reached from the ground.
            addNavSource(s, "Island", boxMesh({6, 3, 6}), {12, 0, 12}, false);
        },
        {{-5, 0, 0}});
    NavPath path;
    // A partial path counts as success: the call returns true and only the status tells it from a
    // whole one.
    ASSERT_TRUE(agent().calculatePath({12, 3, 12}, path));
    EXPECT_EQ(path.status, NavPathStatus::partial);
    EXPECT_LT(path.corners.back().y, 0.5f) << "ends on the ground below";
    ASSERT_TRUE(agent().setDestination({12, 3, 12}));
    frames(5);
    EXPECT_EQ(agent().pathStatus(), NavPathStatus::partial);
}

TEST_F(NavMeshAgentLevelTest, CrowdAgentsKeepApart) {
    std::vector<Vec3> starts;
    // Eight agents in a row from z = 8 to z = 18.5, 1.5 m apart and all sent to the same point, so
    // they are bound to crowd each other there.
    for (int i = 0; i < 8; ++i) starts.push_back({-10, 0, 8.0f + i * 1.5f});
    loadWithAgents(buildWallLevel, starts);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->setDestination({8, 0, 12}));
    seconds(10);
    float closest = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            closest = std::min(closest, flatDistance(position(i), position(j)));
    // Touching agents stand 1 m apart, centre to centre; 0.8 m allows a slight squeeze.
    EXPECT_GT(closest, 0.8f) << "radius 0.5 agents crowd round the target without overlapping";
    // Only one agent can stand on the target itself, so the others merely have to end up within 4
    // m of it.
    for (std::size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(flatDistance(position(i), {8, 0, 12}), 4.0f);
}

// Walls across the ground with gaps at alternate ends: plans are long enough
// that the crowd has to queue its searches.
void buildSerpentine(Scene& s) {
    addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
    // Seven walls from x = -15 to x = 15, each 34 m deep on 40 m of ground. Even ones cover z =
    // -14 to 20 and odd ones z = -20 to 14, so each crossing leads to the opposite end.
    for (int i = 0; i < 7; ++i) {
        const float x = -15.0f + i * 5.0f;
        const float z = i % 2 == 0 ? 3.0f : -3.0f;  // a 6 m gap at one end
        addNavSource(s, "Wall" + std::to_string(i), boxMesh({0.6f, 2.5f, 34}), {x, 0, z}, true);
    }
}

TEST_F(NavMeshAgentLevelTest, HordeChasingAMovingTargetEveryPlanFinishes) {
    std::vector<Vec3> starts;
    // Two columns of twenty, all on the near side of the first wall at x = -15, so each agent has
    // all seven walls to pass.
    for (int i = 0; i < 40; ++i)
        starts.push_back({-18.5f + (i % 2) * 1.2f, 0, -17.0f + (i / 2) * 1.7f});
    loadWithAgents(buildSerpentine, starts);
    // The player paces at the far end and destinations follow every frame. The
    // crowd searches 100 nodes a step in all, so 40 long plans take seconds; a
    // search restarted on every small move would never finish.
    std::vector<bool> gotPlan(agents.size(), false);
    for (int frame = 0; frame < 60 * 10; ++frame) {
        const Vec3 player{18, 0, 4 * std::sin(frame * kFrame)};
        for (NavMeshAgent* a : agents) a->setDestination(player);
        frames(1);
        // Remembers that a whole path was seen at any time, since the status may change again as
        // the target moves on.
        for (std::size_t i = 0; i < agents.size(); ++i)
            gotPlan[i] = gotPlan[i] || agents[i]->pathStatus() == NavPathStatus::complete;
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(gotPlan[i]) << "agent " << i << " never got a whole path";
        EXPECT_TRUE(agents[i]->hasPath()) << "agent " << i;
    }
}

TEST_F(NavMeshAgentLevelTest, AgentOffTheMeshWaitsForAWarp) {
    // Must exist before the level loads, because the message is logged when the agent fails to
    // find the mesh.
    log::Capture capture;
    loadWithAgents(buildWallLevel, {{0, 30, 0}});
    EXPECT_FALSE(agent().isOnNavMesh());
    EXPECT_FALSE(agent().setDestination(kTarget));
    EXPECT_TRUE(capture.has("Zombie0 is not close enough to the navmesh; it waits for a warp"));
    // Only an explicit warp brings such an agent onto the mesh; after it a destination is accepted
    // at once.
    ASSERT_TRUE(agent().warp({-3, 0, 3}));
    EXPECT_TRUE(agent().isOnNavMesh());
    EXPECT_TRUE(agent().setDestination(kTarget));
}

// Four walls in a row, open at alternate ends: a path with more turns than the crowd
// keeps as corners, so the remaining distance needs the path's tail.
void buildSlalom(Scene& s) {
    addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
    // Walls stand at x = -9, -3, 3 and 9. An even one covers z = -8 to 16 and an odd one z = -16
    // to 8, which leaves a 12 m gap at one end and a 4 m gap at the other.
    for (int i = 0; i < 4; ++i) {
        const float x = -9.0f + 6.0f * static_cast<float>(i);
        const float z = i % 2 == 0 ? 4.0f : -4.0f;
        addNavSource(s, "Wall", boxMesh({1, 2.5f, 24}), {x, 0, z}, true);
    }
}

TEST_F(NavMeshAgentLevelTest, RemainingDistanceAlongAWindingPathMatchesAFreshPlan) {
    loadWithAgents(buildSlalom, {{-16, 0, 0}});
    Vec3 target{16, 0, 0};
    ASSERT_TRUE(agent().setDestination(target));
    frames(3);
    NavPath plan;
    ASSERT_TRUE(agent().calculatePath(target, plan));
    ASSERT_GT(plan.corners.size(), 6u) << "more turns than the crowd's four corners";
    int compared = 0;
    for (int frame = 0; frame < 60 * 12 && !agent().pathPending(); ++frame) {
        // The end moves a little now and then, as a chased player does.
        if (frame % 60 == 30) {
            // The target starts at z = 0 and goes to 1 at frame 30, to -1 at frame 90 and so on.
            // Comparisons fall on multiples of 20, so at least ten frames pass after each change.
            target.z = target.z > 0 ? -1.0f : 1.0f;
            agent().setDestination(target);
        }
        frames(1);
        // The crowd's first corridor is a quick partial plan, replaced within 40 frames.
        if (frame < 40 || frame % 20 != 0 || agent().pathPending()) continue;
        // Plans afresh from where the agent stands to the destination it holds, which gives the
        // true length left to compare with.
        ASSERT_TRUE(agent().calculatePath(agent().destination(), plan));
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(agent().remainingDistance(), plan.length(), 0.1f);
        ++compared;
    }
    // Frames 40 to 700 offer 34 comparisons at most. Requiring more than 20 fails a run in which a
    // pending path ended the loop early or skipped too many.
    EXPECT_GT(compared, 20);
}

// Steering detail by distance to the focus: full near it, reduced ahead, minimal
// behind and far; every agent in full without a focus.
TEST_F(NavMeshAgentLevelTest, SteeringDetailFollowsTheFocus) {
    const std::vector<Vec3> starts = {{4, 0, 0}, {-4, 0, 0}, {-18, 0, 0}, {18, 0, 0}};
    loadWithAgents(buildOpenGround, starts);
    CrowdDetailSettings near;
    near.fullDistance = 8;
    near.reducedDistance = 16;
    // One more than the agents present, so the detail levels must not apply yet, even to the two
    // agents 18 m away.
    near.minimumCrowd = 5;
    world->setDetailSettings(near);
    world->setDetailFocus({0, 0, 0}, {1, 0, 0});
    frames(3);  // at least one physics step
    for (NavMeshAgent* a : agents)
        EXPECT_EQ(world->detailOf(*a), CrowdDetail::full) << "four agents are too few";
    near.minimumCrowd = 4;
    world->setDetailSettings(near);
    frames(3);
    EXPECT_EQ(world->detailOf(agent(0)), CrowdDetail::full);
    EXPECT_EQ(world->detailOf(agent(1)), CrowdDetail::full) << "near counts behind too";
    EXPECT_EQ(world->detailOf(agent(2)), CrowdDetail::minimal) << "behind and past full";
    EXPECT_EQ(world->detailOf(agent(3)), CrowdDetail::minimal) << "ahead, past reduced";
    world->setDetailFocus({10, 0, 0}, {1, 0, 0});
    frames(3);
    // With the focus at x = 10, agent 0 is 6 m behind and agent 3 is 8 m ahead, exactly at the
    // full distance, which still counts as full. Agent 1 is 14 m behind.
    EXPECT_EQ(world->detailOf(agent(0)), CrowdDetail::full);
    EXPECT_EQ(world->detailOf(agent(3)), CrowdDetail::full);
    EXPECT_EQ(world->detailOf(agent(1)), CrowdDetail::minimal) << "behind, past full";
    // Without a forward every direction counts as ahead. A limit crossed by less than
    // the hysteresis (1 m) keeps the level.
    const struct {
        float focusX;
        CrowdDetail expected;
    } walk[] = {{-7.5f, CrowdDetail::reduced},   // 11.5 m
                {-4.5f, CrowdDetail::reduced},   // 8.5 m: not yet back within 8 m
                {-3.5f, CrowdDetail::full},      // 7.5 m
                {-4.5f, CrowdDetail::full},      // 8.5 m: kept within 8 + 1 m
                {-5.5f, CrowdDetail::reduced}};  // 9.5 m
    // The order of the steps matters, because each result depends on the level before it: 8.5 m
    // stays reduced when coming from 11.5 m, but stays full when coming from 7.5 m.
    for (const auto& step : walk) {
        world->setDetailFocus({step.focusX, 0, 0}, {0, 0, 0});
        frames(3);
        EXPECT_EQ(world->detailOf(agent(0)), step.expected) << "focus at x " << step.focusX;
    }
    world->clearDetailFocus();
    frames(3);  // at least one physics step
    for (NavMeshAgent* a : agents) EXPECT_EQ(world->detailOf(*a), CrowdDetail::full);
}

// A dense crowd round the focus: only its nearest agents steer in full, the
// rest of those within the full distance in reduced detail, whatever their number.
TEST_F(NavMeshAgentLevelTest, ADenseCrowdSteersOnlyItsNearestInFull) {
    std::vector<Vec3> starts;
    for (int ring = 1; ring <= 6; ++ring)  // 6 rings of 12, 1.5 to 9 m from the focus
        for (int i = 0; i < 12; ++i) {
            // Agents of a ring stand 30 degrees apart, and each ring is turned 7 degrees further
            // so that the rings do not line up in spokes.
            const float angle = glm::radians(30.0f * static_cast<float>(i) + 7.0f * ring);
            const float r = 1.5f * static_cast<float>(ring);
            starts.push_back({r * std::cos(angle), 0, r * std::sin(angle)});
        }
    loadWithAgents(buildOpenGround, starts);
    CrowdDetailSettings settings;
    settings.fullDistance = 12;
    settings.minimumCrowd = 20;
    // The 30th nearest of the 72 agents falls in ring 3, which holds numbers 25 to 36. That ring
    // may go either way, so only the rings inside and outside it are checked agent by agent.
    settings.mostInFull = 30;
    world->setDetailSettings(settings);
    world->setDetailFocus({0, 0, 0}, {1, 0, 0});
    frames(6);  // a few physics steps: the limit follows a step behind
    int full = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const bool inner = i < 24, outer = i >= 36;  // rings 1-2 and rings 4-6
        const CrowdDetail d = world->detailOf(agent(i));
        full += d == CrowdDetail::full ? 1 : 0;
        if (inner) {
            EXPECT_EQ(d, CrowdDetail::full) << "agent " << i;
        }
        if (outer) {
            EXPECT_NE(d, CrowdDetail::full) << "agent " << i;
        }
    }
    EXPECT_GE(full, 24);
    EXPECT_LE(full, 36) << "the nearest 30, and those within the hysteresis of the limit";
    // All agents are within the 12 m full distance, so once the cap exceeds their number the whole
    // crowd must return to full detail.
    settings.mostInFull = 1000;
    world->setDetailSettings(settings);
    frames(6);
    for (NavMeshAgent* a : agents) EXPECT_EQ(world->detailOf(*a), CrowdDetail::full);
}

// What each level costs in avoidance: a walking agent at the low quality (the
// default) tries eleven velocities a step in full detail, six in reduced detail and
// none in minimal detail.
TEST_F(NavMeshAgentLevelTest, ReducedAndMinimalDetailTryFewerVelocities) {
    loadWithAgents(
        [](Scene& s) {
            addNavSource(s, "Ground", groundMesh(40), {0, 0, 0}, false);
        },
        {{0, 0, 0}});
    CrowdDetailSettings levels;
    levels.fullDistance = 8;
    levels.reducedDistance = 16;
    // Lets the levels apply to a single agent, so that the sample count belongs to it alone.
    levels.minimumCrowd = 1;
    world->setDetailSettings(levels);
    const struct {
        float focusX;
        CrowdDetail detail;
        int samples;
    } cases[] = {{-4, CrowdDetail::full, 11},
                 {-12, CrowdDetail::reduced, 6},
                 {-30, CrowdDetail::minimal, 0},
                 {-4, CrowdDetail::full, 11}};
    for (const auto& c : cases) {
        // The agent walks away from the focus, ahead of it, and stays within its level.
        world->setDetailFocus({c.focusX, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(agent().setDestination({15, 0, 0}));
        frames(3);
        SCOPED_TRACE("focus at x " + std::to_string(c.focusX));
        EXPECT_EQ(world->detailOf(agent()), c.detail);
        EXPECT_EQ(world->velocitySamples(), c.samples);
        // Brings the agent back to the origin, so the next case starts at the distance its focus
        // was chosen for; the destination is then set again.
        agent().warp({0, 0, 0});
    }
}

// Far from the focus a crowd skips avoidance sampling, but its members still push
// apart instead of walking into one another.
TEST_F(NavMeshAgentLevelTest, AFarCrowdStillKeepsApart) {
    std::vector<Vec3> starts;
    for (int i = 0; i < 12; ++i)
        starts.push_back({-15.0f + 1.2f * static_cast<float>(i % 4), 0, -3.0f + 2.0f * (i / 4)});
    loadWithAgents(buildWallLevel, starts);
    CrowdDetailSettings cheapForAll;
    cheapForAll.minimumCrowd = 1;
    world->setDetailSettings(cheapForAll);
    // The focus is some 300 m away and looks further away from the crowd, so the agents stay in
    // minimal detail for the whole walk.
    world->setDetailFocus({0, 0, 300}, {0, 0, 1});
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->setDestination({15, 0, 0}));
    seconds(12);
    float closest = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_EQ(world->detailOf(agent(i)), CrowdDetail::minimal);
        EXPECT_GT(position(i).x, 8.0f) << "agent " << i << " arrived round the wall";
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            closest = std::min(closest, flatDistance(position(i), position(j)));
    }
    // Looser than the 0.8 m asked of a crowd in full detail, as agents are only pushed apart here
    // and do not steer clear of each other beforehand.
    EXPECT_GT(closest, 0.6f) << "two agents of radius 0.5 m stand inside each other";
}

}  // namespace
}  // namespace ob::test
