/*
 * Settings for two one-shot presets, each a single burst at time zero with no steady emission;
 * they are returned by value, so the effect builders can change size, colour or count for one use
 * without touching the preset.
 */
#include "game/weapons/ParticlePresets.h"

namespace ob::game::particles {

ParticleSystem::Settings blood() {
    ParticleSystem::Settings s;
    s.duration = 0.4f;
    s.loop = false;
    s.emissionRate = 0;
    s.bursts = {{0, 24}};
    s.lifetime = {0.35f, 0.7f};
    s.speed = {1.5f, 4};
    // Big enough to see a hit on a zombie 20 m away.
    s.size = {0.06f, 0.15f};
    s.startColor = {0.5f, 0.03f, 0.03f, 1};
    s.endColor = {0.25f, 0.01f, 0.01f, 0};
    s.gravity = 1;
    s.coneAngle = 30;
    return s;
}

ParticleSystem::Settings muzzleFlash() {
    ParticleSystem::Settings s;
    s.duration = 0.05f;
    s.loop = false;
    s.playOnAwake = false;
    s.emissionRate = 0;
    s.bursts = {{0, 3}};
    s.lifetime = {0.04f, 0.06f};
    s.speed = {0, 0.5f};
    s.size = {0.12f, 0.2f};
    s.startColor = {4.0f, 2.6f, 1.0f, 1};
    s.endColor = {2.0f, 0.8f, 0.2f, 0};
    s.shape = ParticleSystem::Shape::point;
    // The particles live in the muzzle's own space, so they stay with a gun that moves during the
    // flash.
    s.simulateInWorldSpace = false;
    s.blend = ParticleSystem::BlendMode::additive;
    return s;
}

}  // namespace ob::game::particles
