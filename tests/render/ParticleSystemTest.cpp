// Particle simulation on game time, with no renderer: bursts, rates, lifetimes,
// looping, stopping and repeatability.
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace ob::test {
namespace {

// Runs one particle system per scene and checks the number, position and state of its particles
// after set stretches of game time. Each spawn loads a scene around the given settings, and the
// tests then advance the engine and read the system back. Most pin a lifetime or speed to one
// value by giving equal ends of its range, so that the expected result can be worked out exactly.
class ParticleSystemTest : public EngineFixture {
  protected:
    ParticleSystem& spawn(ParticleSystem::Settings s) {
        ParticleSystem* ps = nullptr;
        loadScene([&](Scene& scene) { ps = &scene.create("Fx").addComponent<ParticleSystem>(s); });
        return *ps;
    }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeThenTheSystemDies) {
    ParticleSystem::Settings s = particles::sparks();
    s.lifetime = {0.5f, 0.5f};
    s.bursts = {{0, 24}};
    ParticleSystem& ps = spawn(s);
    frames(1);
    EXPECT_EQ(ps.particleCount(), 24u);
    // The particles outlive the cycle that emitted them: at 0.4 s emission is over but all 24
    // remain, and by 0.6 s they have passed their 0.5 s lifetime.
    seconds(0.4);
    EXPECT_EQ(ps.particleCount(), 24u);
    EXPECT_FALSE(ps.isPlaying()) << "a one-shot cycle of 0.3 s is over";
    EXPECT_TRUE(ps.isAlive());
    seconds(0.2);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleSystemTest, EmissionRateAndLoopingBurstsCountPerCycle) {
    // In the last row 20 per second over 0.5 s gives 10, plus the burst of 3. The extra 0.05 s in
    // the second row puts the burst at 2 s clearly inside the run.
    struct Case {
        float rate;
        int burst;
        double seconds;
        std::size_t expected;
    } cases[] = {
        {10, 0, 1.0, 10},  // rate alone
        {0, 5, 2.05, 15},  // a burst at 0 of every 1 s cycle: at 0, 1 and 2 s
        {20, 3, 0.5, 13},  // both
    };
    for (const Case& c : cases) {
        ParticleSystem::Settings s;
        s.duration = 1;
        s.emissionRate = c.rate;
        // Nothing may die during the run, or the living would no longer equal the emitted.
        s.lifetime = {100, 100};
        if (c.burst) s.bursts = {{0, c.burst}};
        ParticleSystem& ps = spawn(s);
        seconds(c.seconds);
        EXPECT_EQ(ps.particleCount(), c.expected) << "rate " << c.rate << " burst " << c.burst;
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesTheLiving) {
    ParticleSystem::Settings s = particles::smoke();
    // Longer than the whole test, so the count after stop can change only through new emission or
    // clearing.
    s.lifetime = {10, 10};
    ParticleSystem& ps = spawn(s);
    seconds(1);
    std::size_t live = ps.particleCount();
    ASSERT_GT(live, 0u);
    ps.stop();
    seconds(1);
    EXPECT_EQ(ps.particleCount(), live);
    EXPECT_FALSE(ps.isPlaying());
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.play();
    seconds(0.5);
    EXPECT_GT(ps.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityPullsAndTimeScaleZeroFreezes) {
    ParticleSystem::Settings s = particles::sparks();
    s.gravity = 1;
    // Without launch speed the fall is gravity's alone: half of 9.81 times 0.5 squared, about 1.23
    // m.
    s.speed = {0, 0};
    s.lifetime = {5, 5};
    ParticleSystem& ps = spawn(s);
    frames(1);
    ASSERT_FALSE(ps.particles().empty());
    float y0 = ps.particles()[0].position.y;
    seconds(0.5);
    float y1 = ps.particles()[0].position.y;
    EXPECT_NEAR(y1 - y0, -0.5f * 9.81f * 0.25f, 0.15f);
    Time::setTimeScale(0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(ps.particles()[0].position.y, y1);
}

TEST_F(ParticleSystemTest, TheSameSeedRepeatsTheSameParticles) {
    std::vector<Vec3> runs[2];
    for (auto& run : runs) {
        ParticleSystem& ps = spawn(particles::sparks());
        frames(3);
        for (const Particle& p : ps.particles()) run.push_back(p.position);
    }
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace ob::test
