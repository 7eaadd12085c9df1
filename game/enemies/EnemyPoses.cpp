#include "game/enemies/EnemyPoses.h"

#include "game/enemies/EnemyBodies.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Where t lies in [a, b], eased in and out.
float ease(float t, float a, float b) {
    float x = clamp01((t - a) / (b - a));
    return x * x * (3 - 2 * x);
}

float wave(float t, float phase = 0) {
    return std::sin(kTwoPi * t + phase);
}

// Positive pitch swings a hanging limb back and leans an upright part forward.
void legs(ProceduralRig& rig, float t, float swing, float knee) {
    float s = wave(t);
    rig.pose("Pelvis/LegL", {-swing * s, 0, 0});
    rig.pose("Pelvis/LegR", {swing * s, 0, 0});
    rig.pose("Pelvis/LegL/ShinL", {knee * std::max(0.0f, -wave(t, 0.6f)), 0, 0});
    rig.pose("Pelvis/LegR/ShinR", {knee * std::max(0.0f, wave(t, 0.6f)), 0, 0});
}

void arms(ProceduralRig& rig, float left, float right, float elbow) {
    rig.pose("Pelvis/Torso/ArmL", {-left, 0, -6});
    rig.pose("Pelvis/Torso/ArmR", {-right, 0, 6});
    rig.pose("Pelvis/Torso/ArmL/ForearmL", {-elbow, 0, 0});
    rig.pose("Pelvis/Torso/ArmR/ForearmR", {-elbow, 0, 0});
}

void walkCycle(ProceduralRig& rig, const HumanoidGait& g, float t, float speed) {
    float bob = 0.025f * speed * std::abs(wave(t));
    rig.pose("Pelvis", {0, 6 * wave(t), 0}, {0, -bob, 0});
    rig.pose("Pelvis/Torso", {g.hunch * (0.8f + 0.4f * speed), -6 * wave(t), 3 * wave(t, 1)});
    rig.pose("Pelvis/Torso/Head", {-g.hunch * 0.6f, 8 * wave(t * 0.5f), 6 * wave(t, 0.5f)});
    float sway = 8 * speed * wave(t);
    arms(rig, g.reach + sway, g.reach - sway + 6, 12 + 6 * speed);
    legs(rig, t, g.stride * speed, 35 * speed);
}

void idle(ProceduralRig& rig, const HumanoidGait& g, float t) {
    rig.pose("Pelvis", {0, 0, 2 * wave(t)});
    rig.pose("Pelvis/Torso", {g.hunch * 0.8f + 3 * wave(t), 0, 3 * wave(t, 1)});
    rig.pose("Pelvis/Torso/Head", {-6, 15 * wave(t * 0.5f), 8 * wave(t, 2)});
    arms(rig, 12 + 4 * wave(t), 8 - 4 * wave(t), 15);
    legs(rig, 0, 0, 0);
}

void strike(ProceduralRig& rig, const HumanoidGait& g, float t) {
    // Raise both arms, slash down through the blow's mark at half time, recover.
    float phase = t - std::floor(t);
    float raise = ease(phase, 0, 0.4f), slash = ease(phase, 0.4f, 0.55f),
          back = ease(phase, 0.7f, 1);
    float armsUp = 60 + 90 * raise - 120 * slash + 30 * back;
    rig.pose("Pelvis", {0, 0, 0});
    rig.pose("Pelvis/Torso", {g.hunch + 20 * slash - 15 * back, 0, 0});
    rig.pose("Pelvis/Torso/Head", {-15, 0, 0});
    arms(rig, armsUp, armsUp - 10, 20 + 30 * slash);
    rig.pose("Pelvis/LegL", {-20 * slash, 0, 0});
    rig.pose("Pelvis/LegR", {15 * slash, 0, 0});
    rig.pose("Pelvis/LegL/ShinL", {10, 0, 0});
    rig.pose("Pelvis/LegR/ShinR", {25 * slash, 0, 0});
}

// Lies face down, body along the ground, hips at the origin.
void crawl(ProceduralRig& rig, float t, float pull) {
    float s = wave(t);
    rig.pose("Pelvis", {84, 4 * s, 0}, {0, -0.02f, 0});
    rig.pose("Pelvis/Torso", {4, 0, 4 * s});
    rig.pose("Pelvis/Torso/Head", {-70, 10 * s, 0});
    // Arms reach ahead of the head and pull back in turn.
    rig.pose("Pelvis/Torso/ArmL", {-150 - pull * s, 0, -20});
    rig.pose("Pelvis/Torso/ArmR", {-150 + pull * s, 0, 20});
    rig.pose("Pelvis/Torso/ArmL/ForearmL", {-20 - 25 * std::max(0.0f, s), 0, 0});
    rig.pose("Pelvis/Torso/ArmR/ForearmR", {-20 - 25 * std::max(0.0f, -s), 0, 0});
    rig.pose("Pelvis/LegL", {5 + 5 * s, 0, -4});
    rig.pose("Pelvis/LegR", {5 - 5 * s, 0, 4});
}

void fall(ProceduralRig& rig, const HumanoidGait& g, float t, float direction) {
    // direction -1 topples backward, +1 forward; the body lands at 0.6 of the fall.
    float drop = ease(t, 0, 0.6f);
    float settle = ease(t, 0.6f, 1);
    float lift = g.crawler ? 0 : kHipHeight - 0.15f;  // metres the hips sink to lie on the ground
    rig.pose("Pelvis",
             {direction * (g.crawler ? 6 : 88) * drop + (g.crawler ? 84 : 0), 0, 8 * drop},
             {0, -lift * drop, -direction * 0.3f * drop});
    rig.pose("Pelvis/Torso", {direction * 6 * drop, 0, 0});
    rig.pose("Pelvis/Torso/Head", {direction * 20 * drop, 25 * settle, 0});
    arms(rig, 40 - 60 * drop, 30 - 90 * drop, 10 + 30 * settle);
    rig.pose("Pelvis/LegL", {-direction * 15 * drop, 0, -8 * drop});
    rig.pose("Pelvis/LegR", {-direction * 5 * drop, 0, 10 * drop});
}

void screamPose(ProceduralRig& rig, const HumanoidGait& g, float t) {
    // Rears up over the first fifth, holds the roar with a shudder, sinks back.
    float up = ease(t, 0, 0.2f) - ease(t, 0.8f, 1);
    float shudder = 2 * wave(t * 9);
    rig.pose("Pelvis", {0, 0, 0});
    rig.pose("Pelvis/Torso", {g.hunch * (1 - up) - 12 * up + shudder, 0, 0});
    rig.pose("Pelvis/Torso/Head", {-35 * up, shudder, 0});
    rig.pose("Pelvis/Torso/ArmL", {-20 - 40 * up, 0, -20 - 50 * up});
    rig.pose("Pelvis/Torso/ArmR", {-20 - 40 * up, 0, 20 + 50 * up});
    rig.pose("Pelvis/Torso/ArmL/ForearmL", {-30 * up, 0, 0});
    rig.pose("Pelvis/Torso/ArmR/ForearmR", {-30 * up, 0, 0});
    legs(rig, 0, 0, 0);
}

}  // namespace

void poseGhoul(ProceduralRig& rig, const HumanoidGait& gait) {
    poseHumanoid(rig, gait);
    const HumanoidGait g = gait;
    rig.setPose("scream", [g](ProceduralRig& r, float t) { screamPose(r, g, t); });
}

void poseHumanoid(ProceduralRig& rig, const HumanoidGait& gait) {
    const HumanoidGait g = gait;
    if (g.crawler) {
        rig.setPose("idle", [](ProceduralRig& r, float t) { crawl(r, t * 0.25f, 6); });
        rig.setPose("crawl", [](ProceduralRig& r, float t) { crawl(r, t, 30); });
        rig.setPose("atk", [](ProceduralRig& r, float t) {
            // Rears up on its arms and claws at the player's legs.
            float phase = t - std::floor(t);
            float up = ease(phase, 0, 0.4f) - ease(phase, 0.55f, 0.9f);
            crawl(r, 0, 0);
            r.pose("Pelvis", {84 - 35 * up, 0, 0}, {0, -0.02f, 0});
            r.pose("Pelvis/Torso/ArmR", {-120 - 60 * up, 0, 20});
        });
    } else {
        rig.setPose("idle", [g](ProceduralRig& r, float t) { idle(r, g, t); });
        rig.setPose("walk", [g](ProceduralRig& r, float t) { walkCycle(r, g, t, 1); });
        rig.setPose("run", [g](ProceduralRig& r, float t) { walkCycle(r, g, t, 1.6f); });
        rig.setPose("atk", [g](ProceduralRig& r, float t) { strike(r, g, t); });
    }
    rig.setPose("dieback", [g](ProceduralRig& r, float t) { fall(r, g, t, -1); });
    rig.setPose("diefront", [g](ProceduralRig& r, float t) { fall(r, g, t, 1); });
    rig.setDefaultPose([g](ProceduralRig& r, float t) { idle(r, g, t); });
}

void poseDog(ProceduralRig& rig) {
    auto gait = [](ProceduralRig& r, float t, float swing, float lift) {
        float s = wave(t);
        r.pose("Body", {2 * s, 0, 0}, {0, lift * std::abs(s), 0});
        r.pose("Body/LegFL", {-swing * s, 0, 0});
        r.pose("Body/LegBR", {-swing * s, 0, 0});
        r.pose("Body/LegFR", {swing * s, 0, 0});
        r.pose("Body/LegBL", {swing * s, 0, 0});
        r.pose("Body/LegFL/ShinFL", {-20 * std::max(0.0f, s), 0, 0});
        r.pose("Body/LegFR/ShinFR", {-20 * std::max(0.0f, -s), 0, 0});
        r.pose("Body/LegBL/ShinBL", {25 * std::max(0.0f, s), 0, 0});
        r.pose("Body/LegBR/ShinBR", {25 * std::max(0.0f, -s), 0, 0});
        r.pose("Body/Neck", {10 + 5 * s, 0, 0});
        r.pose("Body/Neck/Head", {-10, 0, 0});
        r.pose("Body/Tail", {-20, 25 * wave(t * 2), 0});
    };
    auto bite = [](ProceduralRig& r, float t, float side) {
        // Lunge, snap the jaw shut at the blow's mark, shake the head.
        float phase = t - std::floor(t);
        float lunge = ease(phase, 0.2f, 0.45f) - ease(phase, 0.6f, 1);
        float open = ease(phase, 0, 0.35f) - ease(phase, 0.4f, 0.5f);
        r.pose("Body", {-8 * lunge, 0, 0}, {0, 0, 0.15f * lunge});
        r.pose("Body/Neck", {-10 * lunge, side * 20 * lunge, 0});
        r.pose("Body/Neck/Head", {5, side * 15 * lunge, side * 20 * lunge});
        r.pose("Body/Neck/Head/Jaw", {35 * open, 0, 0});
        r.pose("Body/LegFL", {-30 * lunge, 0, 0});
        r.pose("Body/LegFR", {-30 * lunge, 0, 0});
        r.pose("Body/LegBL", {20 * lunge, 0, 0});
        r.pose("Body/LegBR", {20 * lunge, 0, 0});
    };
    rig.setPose("idle", [](ProceduralRig& r, float t) {
        r.pose("Body", {0, 0, 0}, {0, 0.01f * wave(t), 0});
        r.pose("Body/Neck", {20, 0, 0});
        r.pose("Body/Neck/Head", {-25, 20 * wave(t * 0.5f), 0});
        r.pose("Body/Neck/Head/Jaw", {8 + 6 * wave(t * 3), 0, 0});
        r.pose("Body/Tail", {-10, 10 * wave(t), 0});
    });
    rig.setPose("walk", [gait](ProceduralRig& r, float t) { gait(r, t, 25, 0.01f); });
    rig.setPose("run", [gait](ProceduralRig& r, float t) { gait(r, t, 45, 0.05f); });
    rig.setPose("bite0", [bite](ProceduralRig& r, float t) { bite(r, t, 1); });
    rig.setPose("bite1", [bite](ProceduralRig& r, float t) { bite(r, t, -1); });
    rig.setPose("death", [](ProceduralRig& r, float t) {
        // Rolls onto its side, legs stiff.
        float drop = ease(t, 0, 0.5f);
        r.pose("Body", {0, 0, 85 * drop}, {0, -0.3f * drop, 0});
        for (const char* leg : {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"})
            r.pose(leg, {0, 0, 0});
        r.pose("Body/Neck", {-15 * drop, 0, 0});
        r.pose("Body/Neck/Head/Jaw", {25 * drop, 0, 0});
        r.pose("Body/Tail", {0, 0, 0});
    });
}

void followAnimator(ProceduralRig& rig, Animator& animator) {
    Ref<Animator> source(animator);
    rig.source = [source]() -> ProceduralRig::State {
        Animator* a = source.get();
        if (!a) return {};
        AnimatorStateInfo info = a->currentStateInfo(0);
        return {std::string(info.name), info.normalizedTime};
    };
}

}  // namespace ob::game
