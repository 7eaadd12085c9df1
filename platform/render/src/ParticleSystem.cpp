/*
 * Emits and moves particles on the CPU and supplies settings for rain, sparks and smoke. While a
 * component is enabled it stands in a shared registry, and update hands the frame time to
 * simulate. That ages, moves and removes the living particles first, then, while playing, walks
 * the emission cycle and calls emit, which runs spawn once per particle. Between steps, cycleTime_
 * keeps the place in the cycle and emitDebt_ the fraction of a particle still owed.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Registry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ob {

using Systems = detail::Registry<ParticleSystem>;

namespace {
constexpr float kGravity = 9.81f;  // m/s²
}

void ParticleSystem::awake() {
    if (settings.playOnAwake) play();
}
void ParticleSystem::onEnable() {
    Systems::add(this);
}
void ParticleSystem::onDisable() {
    Systems::remove(this);
}
ParticleSystem::~ParticleSystem() {
    // Removing an item that is not listed does nothing, so this may follow onDisable; it keeps a
    // dangling pointer out of the registry.
    Systems::remove(this);
}

void ParticleSystem::update() {
    simulate(engine().time().deltaTime);
}

void ParticleSystem::play() {
    // A call while playing does not restart the cycle. After a stop or a finished one-shot, the
    // cycle begins at 0 again and its bursts are due once more.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
}

// Without clearParticles the living particles go on moving in simulate until their lifetimes end.
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

float ParticleSystem::random(Vec2 range) {
    // The distribution requires its lower bound first, so a range given as {5, 2} works like {2,
    // 5}.
    std::uniform_real_distribution<float> d(std::min(range.x, range.y), std::max(range.x, range.y));
    return d(rng_);
}

void ParticleSystem::spawn() {
    // At the cap a particle is dropped, not postponed: simulate has already taken it off
    // emitDebt_.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    Vec3 local{0};
    Vec3 dir = axis::forward;
    switch (settings.shape) {
        case Shape::point:
            break;
        case Shape::sphere: {
            // Braces evaluate left to right, so a given seed puts the same draws on the same axes.
            Vec3 v{random({-1, 1}), random({-1, 1}), random({-1, 1})};
            dir = glm::length(v) > 1e-4f ? glm::normalize(v) : axis::up;
            local = dir * settings.radius * random({0, 1});
            break;
        }
        case Shape::cone: {
            // The angle is measured from local z. The square root keeps directions from bunching
            // around the axis: at 35 degrees, a draw of 0.25 gives 17.5, not 8.75.
            float a = glm::radians(settings.coneAngle) * std::sqrt(random({0, 1}));
            float turn = random({0, 6.2831853f});
            dir = {std::sin(a) * std::cos(turn), std::sin(a) * std::sin(turn), std::cos(a)};
            float r = settings.radius * std::sqrt(random({0, 1}));
            local = Vec3{std::cos(turn) * r, std::sin(turn) * r, 0};
            break;
        }
        case Shape::box:
            local = Vec3{random({-0.5f, 0.5f}), random({-0.5f, 0.5f}), random({-0.5f, 0.5f})} *
                    settings.boxSize;
            break;
    }
    Particle p;
    p.lifetime = std::max(0.01f, random(settings.lifetime));
    p.size = random(settings.size);
    p.color = settings.startColor;
    Vec3 v = dir * random(settings.speed);
    if (settings.simulateInWorldSpace) {
        p.position = transform().transformPoint(local);
        p.velocity = transform().transformDirection(v);
    } else {
        p.position = local;
        p.velocity = v;
    }
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
    // Most systems wait idle on their owner (a zombie's blood and head burst).
    if (dt <= 0 || (!playing_ && particles_.empty())) return;
    // Age and move first, so particles born this step start where they are emitted.
    Vec3 gravity{0, -kGravity * settings.gravity, 0};
    // Local particles keep their velocity in the emitter's frame, so world-down is turned into
    // that frame; otherwise a tilted emitter would make them fall sideways.
    if (!settings.simulateInWorldSpace) gravity = transform().inverseTransformDirection(gravity);
    // Exponential decay does not depend on the step size: with drag 0.5, about 0.61 of the speed
    // is left after 1 s, however the second is divided.
    float keep = settings.drag > 0 ? std::exp(-settings.drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    // The minimum also bounds the loop below, since each further pass takes at least 0.01 s off
    // the remaining time.
    const float duration = std::max(0.01f, settings.duration);
    float from = cycleTime_;
    float to = from + dt;
    // One pass per cycle the step covers: bursts due in [from, end), then the rate.
    for (;;) {
        // With a duration of 1, a step of 0.3 from 0.9 covers 0.9 to 1, then 0 to 0.2 of the next
        // cycle.
        float end = std::min(to, duration);
        // The open end keeps a burst on a step boundary from firing twice. One set exactly at the
        // duration would then be missed, so the pass that ends the cycle includes it.
        for (const Burst& b : settings.bursts)
            if (b.time >= from && (b.time < end || (end >= duration && b.time <= duration)))
                emit(b.count);
        emitDebt_ += settings.emissionRate * (end - from);
        // A hair of slack so 60 steps of 1/60 s at 10 per second make 10, not 9.
        int whole = static_cast<int>(emitDebt_ + 1e-4f);
        // The fraction carries over: 8 per second at 60 steps per second adds 0.133 a step, so the
        // first particle comes on the eighth.
        emitDebt_ -= static_cast<float>(whole);
        emit(whole);
        if (to < duration) {
            cycleTime_ = to;
            return;
        }
        if (!settings.loop) {
            cycleTime_ = duration;
            playing_ = false;
            return;
        }
        to -= duration;
        from = 0;
    }
}

namespace particles {

// Lifetimes of at most 1 s at 1500 per second keep about 1500 drops alive at most, half the cap. A
// box emits along local forward, so the emitter has to point down.
ParticleSystem::Settings rain() {
    ParticleSystem::Settings s;
    s.duration = 1;
    s.maxParticles = 3000;
    s.emissionRate = 1500;
    s.lifetime = {0.8f, 1.0f};
    s.speed = {18, 22};
    s.size = {0.012f, 0.018f};
    s.startColor = {0.65f, 0.7f, 0.8f, 0.35f};
    s.endColor = {0.65f, 0.7f, 0.8f, 0.35f};
    s.shape = ParticleSystem::Shape::box;
    s.boxSize = {30, 30, 1};
    s.renderMode = ParticleSystem::RenderMode::stretched;
    s.stretch = 0.03f;
    s.soft = false;
    return s;
}

ParticleSystem::Settings sparks() {
    ParticleSystem::Settings s;
    s.duration = 0.3f;
    s.loop = false;
    s.emissionRate = 0;
    s.bursts = {{0, 24}};
    s.lifetime = {0.15f, 0.4f};
    s.speed = {3, 8};
    s.size = {0.02f, 0.04f};
    s.startColor = {3.0f, 1.8f, 0.6f, 1};
    s.endColor = {1.5f, 0.4f, 0.1f, 0};
    s.gravity = 1;
    s.coneAngle = 35;
    s.renderMode = ParticleSystem::RenderMode::stretched;
    s.blend = ParticleSystem::BlendMode::additive;
    return s;
}

// At 8 per second and 2 to 3 s of life, about 20 puffs are alive at once. The negative gravity
// makes them drift upward.
ParticleSystem::Settings smoke() {
    ParticleSystem::Settings s;
    s.duration = 2;
    s.emissionRate = 8;
    s.lifetime = {2, 3};
    s.speed = {0.4f, 0.8f};
    s.size = {0.4f, 0.7f};
    s.startColor = {0.35f, 0.35f, 0.35f, 0.5f};
    s.endColor = {0.5f, 0.5f, 0.5f, 0};
    s.endSize = 3;
    s.gravity = -0.03f;
    s.drag = 0.5f;
    s.coneAngle = 15;
    return s;
}

}  // namespace particles

}  // namespace ob
