/*
 * Turns rotor speed into a 0..1 strength each frame and spends it on leaning trees and raising
 * dust, both measured from this object's position. start() must record the upright rotations
 * before update() runs, because a lean is applied afresh to that record, not to last frame's
 * rotation, and so never accumulates.
 */
#include "game/missions/helicopter/RotorWash.h"
#include "game/vocabulary/WorldNames.h"

#include <algorithm>
#include <cmath>

#include "game/vocabulary/WorldNames.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Spinner.h"

namespace ob::game {

namespace {
constexpr LayerMask kGroundMask = layers::bit(layers::Environment);
constexpr float kFlutterRate = 7;  // radians per second
}  // namespace

// upright_ runs parallel to trees: an empty slot still gets an identity rotation so that later
// indices match. Trees appended after this are left alone.
void RotorWash::start() {
    upright_.clear();
    for (const Ref<GameObject>& t : trees)
        upright_.push_back(t ? t->transform().rotation() : Quat{1, 0, 0, 0});
}

void RotorWash::update() {
    time_ += Time::deltaTime();
    float strength = rotor ? std::clamp(rotor->speed.z / kFullSpeed, 0.0f, 1.0f) : 0;
    Vec3 at = transform().position();
    bendTrees(strength, at);
    blowDust(strength, at);
}

void RotorWash::bendTrees(float strength, Vec3 at) {
    for (std::size_t i = 0; i < trees.size() && i < upright_.size(); ++i) {
        GameObject* tree = trees[i].get();
        if (!tree) continue;
        Vec3 base = tree->transform().position();
        Vec3 away{base.x - at.x, 0, base.z - at.z};
        float d = glm::length(away);
        float reach = std::clamp(1 - d / kReach, 0.0f, 1.0f);
        float height = std::clamp(1 - (at.y - base.y) / kHeight, 0.0f, 1.0f);
        float push = strength * reach * height;
        // Right above the trunk there is no direction to lean in and d is too small to divide by,
        // so the tree stands upright.
        if (push <= 0 || d < 1e-3f) {
            tree->transform().setRotation(upright_[i]);
            continue;
        }
        // Leaning away from the rotor, with a shiver that differs tree to tree.
        float shiver = std::sin(time_ * kFlutterRate + static_cast<float>(i) * 1.7f);
        // At full strength, 11 m out and 13 m up, push is 0.5 * 0.5 = 0.25 and the lean swings
        // between 2.1 and 3.5 degrees.
        float lean = kMaxLean * push * (0.8f + 0.2f * shiver);
        Vec3 leanAxis = glm::normalize(glm::cross(axis::up, away / d));
        tree->transform().setRotation(angleAxis(lean, leanAxis) * upright_[i]);
    }
}

void RotorWash::blowDust(float strength, Vec3 at) {
    ParticleSystem* p = dust.get();
    if (!p) return;
    RaycastHit ground;
    bool low =
        Physics::raycast(at + Vec3{0, 0.5f, 0}, -axis::up, ground, kDustHeight + 0.5f, kGroundMask);
    // With 4.5 m of clearance the ray measures 5 m, giving 1 - 5 / 9.5, about 0.47, or some 43
    // particles a second at full strength.
    float rate = low ? strength * (1 - ground.distance / (kDustHeight + 0.5f)) : 0;
    if (low) p->transform().setPosition(ground.point + Vec3{0, 0.15f, 0});
    p->settings.emissionRate = 90 * rate;
}

}  // namespace ob::game
