#pragma once
// A particle emitter and its simulation: rain, sparks, smoke, bursts and
// flashes. The simulation runs in update on game time, with or without a
// renderer, so headless runs see the same particle counts and lifetimes; the
// renderer draws the live particles as camera-facing quads.
//
// Random choices come from the system's own generator seeded by `seed`, so a
// run repeats exactly.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ob {

struct Particle {
    Vec3 position{0};  // world space (or local, with simulateInWorldSpace off)
    Vec3 velocity{0};  // metres per second
    float age = 0;     // seconds
    float lifetime = 1;
    float size = 0.1f;  // metres, at birth
    Vec4 color{1};      // at birth
};

class ParticleSystem : public Component {
  public:
    enum class Shape { point, sphere, cone, box };
    enum class RenderMode { billboard, stretched };
    enum class BlendMode { alpha, additive };

    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };

    struct Settings {
        float duration = 5;  // seconds per cycle
        bool loop = true;
        bool playOnAwake = true;
        int maxParticles = 1000;
        float emissionRate = 10;  // particles per second
        std::vector<Burst> bursts;
        Vec2 lifetime{1, 1};  // seconds, random between
        Vec2 speed{1, 1};     // metres per second along the shape's direction
        Vec2 size{0.1f, 0.1f};
        Vec4 startColor{1};
        Vec4 endColor{1, 1, 1, 0};  // colour at the end of life (fades alpha by default)
        float endSize = 1;          // size multiplier at the end of life
        float gravity = 0;          // multiplier of 9.81 m/s² downward
        float drag = 0;             // per second
        Shape shape = Shape::cone;
        float coneAngle = 25;  // degrees, half angle about the object's forward
        float radius = 0.1f;   // metres (sphere, cone base)
        Vec3 boxSize{1};       // metres (box: from anywhere inside, along forward)
        bool simulateInWorldSpace = true;
        RenderMode renderMode = RenderMode::billboard;
        float stretch = 0.05f;  // stretched: seconds of velocity shown as length
        BlendMode blend = BlendMode::alpha;
        bool soft = true;  // round soft sprite; false: solid quad (rain streaks)
    };

    ParticleSystem() = default;
    explicit ParticleSystem(Settings s) : settings(std::move(s)) {}
    Settings settings;
    std::uint32_t seed = 1;

    void play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void emit(int count);
    // Emitting (a looping system or a cycle not yet over).
    bool isPlaying() const { return playing_; }
    // Playing or with live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Advances the simulation by `dt` game seconds (update calls it).
    void simulate(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    ~ParticleSystem() override;

  private:
    void spawn();
    float random(Vec2 range);
    std::mt19937 rng_{1};
    bool seeded_ = false;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
};

// Neutral starting points for effects; content tweaks colours and sizes.
namespace particles {
ParticleSystem::Settings rain();    // streaks falling through a box above the player
ParticleSystem::Settings sparks();  // a quick additive burst (bullet on metal)
ParticleSystem::Settings smoke();   // slow grey puffs that grow and fade
}  // namespace particles

}  // namespace ob
