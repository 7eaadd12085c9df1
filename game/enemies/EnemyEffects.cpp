/*
 * Builds effect objects in code as children of an enemy and returns them for the caller to trigger
 * or detach. The head burst is assembled completely and then switched off, so that activating its
 * root later releases blood and chips together. The boss trail is left active and is told whom to
 * follow through its target.
 */
#include "game/enemies/EnemyEffects.h"

#include "game/enemies/BossTrail.h"
#include "game/weapons/ParticlePresets.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace ob::game {

GameObject& addHeadBurst(GameObject& parent, Vec3 localPosition) {
    GameObject& burst = parent.scene().create("HeadBurst", &parent);
    burst.transform().setLocalPosition(localPosition);
    burst.transform().setLocalEulerAngles({-90, 0, 0});  // the spray goes up
    // Starts from the shared blood preset; settings not assigned below keep the preset's values.
    auto& blood = burst.addComponent<ParticleSystem>(particles::blood());
    blood.settings.loop = false;
    blood.settings.playOnAwake = true;
    blood.settings.duration = 0.6f;
    // With no steady emission, all the blood comes from the one burst of 45 particles at time 0.
    blood.settings.emissionRate = 0;
    blood.settings.bursts = {{0, 45}};
    blood.settings.coneAngle = 55;
    blood.settings.speed = {1.5f, 4};
    blood.settings.size = {0.04f, 0.12f};
    blood.settings.lifetime = {0.5f, 1.1f};
    blood.settings.startColor = {0.35f, 0.02f, 0.02f, 1};
    blood.settings.endColor = {0.2f, 0.01f, 0.01f, 0};
    blood.settings.gravity = 1;
    // A child of the burst, so it inherits the upward turn and is activated, detached and
    // destroyed along with it.
    GameObject& chips = parent.scene().create("Chips", &burst);
    auto& bone = chips.addComponent<ParticleSystem>(particles::blood());
    bone.settings.loop = false;
    bone.settings.emissionRate = 0;
    bone.settings.bursts = {{0, 12}};
    bone.settings.coneAngle = 70;
    bone.settings.speed = {2, 3.5f};
    bone.settings.size = {0.03f, 0.05f};
    bone.settings.startColor = {0.85f, 0.8f, 0.7f, 1};
    bone.settings.endColor = {0.6f, 0.55f, 0.5f, 0};
    bone.settings.gravity = 1.2f;
    bone.settings.soft = false;
    bone.seed = 7;
    // Done last, once both particle systems are configured. The longest blood lifetime, 1.1 s,
    // fits well within kHeadBurstSeconds.
    burst.setActive(false);
    return burst;
}

GameObject& addBossTrail(GameObject& boss) {
    GameObject& trail = boss.scene().create("Trails", &boss);
    trail.addComponent<BossTrail>().target = &boss;
    auto& ribbon = trail.addComponent<LineRenderer>();
    // World space keeps ribbon points already laid where they are instead of carrying them along
    // as the boss moves.
    ribbon.useWorldSpace = true;
    ribbon.startWidth = 0.6f;
    ribbon.endWidth = 0.05f;
    // Linear colours above 1 glow through the bloom.
    ribbon.startColor = {0.4f, 1.6f, 0.9f, 0.0f};
    ribbon.endColor = {0.6f, 2.2f, 1.2f, 0.8f};
    auto& embers = trail.addComponent<ParticleSystem>();
    // At 30 per second and at most 0.9 s of life, about 27 embers are alive at once.
    embers.settings.emissionRate = 30;
    embers.settings.lifetime = {0.4f, 0.9f};
    embers.settings.speed = {0.2f, 0.8f};
    embers.settings.size = {0.05f, 0.12f};
    embers.settings.shape = ParticleSystem::Shape::sphere;
    embers.settings.radius = 0.5f;
    embers.settings.startColor = {0.5f, 2.0f, 1.0f, 1};
    embers.settings.endColor = {0.2f, 0.8f, 0.4f, 0};
    embers.settings.blend = ParticleSystem::BlendMode::additive;
    embers.seed = 11;
    return trail;
}

}  // namespace ob::game
