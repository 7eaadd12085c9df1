/*
 * Animates enemy bodies without clips, by registering on a rig one function per named state that
 * turns a time into bone angles. followAnimator supplies the state name and normalized time, so
 * the pose names must match the animator's states. The parts are looked up once at registration
 * and the lambdas keep copies of the pointers, which must stay valid as long as the poses are in
 * use. Gaits are built from sine waves with a period of 1, while strikes and falls are built from
 * eased ramps.
 */
#include "game/enemies/EnemyPoses.h"

#include "game/enemies/EnemyBodies.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game {

namespace {

using Part = ProceduralRig::Bone*;
void pose(Part part, Vec3 eulerDegrees, Vec3 offset = Vec3{0}) {
    ProceduralRig::pose(part, eulerDegrees, offset);
}

// The parts each pose sets, found once per rig (see EnemyBodies.h).
struct HumanoidParts {
    Part pelvis, torso, head, armL, armR, forearmL, forearmR, legL, legR, shinL, shinR;
    // Each path runs from the root through every parent, so renaming or moving a bone in the body
    // means changing the paths of everything below it too.
    explicit HumanoidParts(ProceduralRig& rig)
        : pelvis(rig.part("Pelvis")),
          torso(rig.part("Pelvis/Torso")),
          head(rig.part("Pelvis/Torso/Head")),
          armL(rig.part("Pelvis/Torso/ArmL")),
          armR(rig.part("Pelvis/Torso/ArmR")),
          forearmL(rig.part("Pelvis/Torso/ArmL/ForearmL")),
          forearmR(rig.part("Pelvis/Torso/ArmR/ForearmR")),
          legL(rig.part("Pelvis/LegL")),
          legR(rig.part("Pelvis/LegR")),
          shinL(rig.part("Pelvis/LegL/ShinL")),
          shinR(rig.part("Pelvis/LegR/ShinR")) {}
};

struct DogParts {
    Part body, neck, head, jaw, tail, legFL, legFR, legBL, legBR, shinFL, shinFR, shinBL, shinBR;
    explicit DogParts(ProceduralRig& rig)
        : body(rig.part("Body")),
          neck(rig.part("Body/Neck")),
          head(rig.part("Body/Neck/Head")),
          jaw(rig.part("Body/Neck/Head/Jaw")),
          tail(rig.part("Body/Tail")),
          legFL(rig.part("Body/LegFL")),
          legFR(rig.part("Body/LegFR")),
          legBL(rig.part("Body/LegBL")),
          legBR(rig.part("Body/LegBR")),
          shinFL(rig.part("Body/LegFL/ShinFL")),
          shinFR(rig.part("Body/LegFR/ShinFR")),
          shinBL(rig.part("Body/LegBL/ShinBL")),
          shinBR(rig.part("Body/LegBR/ShinBR")) {}
};

constexpr float kTwoPi = 6.2831853f;

// Where t lies in [a, b], eased in and out.
float ease(float t, float a, float b) {
    // Clamping holds the result at 0 before a and at 1 after b, so ramps can be added and
    // subtracted: ease(t, 0, 0.2) - ease(t, 0.8, 1) rises, holds at 1 and falls again. a and b
    // must differ.
    float x = clamp01((t - a) / (b - a));
    return x * x * (3 - 2 * x);
}

float wave(float t, float phase = 0) {
    return std::sin(kTwoPi * t + phase);
}

// Positive pitch swings a hanging limb back and leans an upright part forward.
// A limp takes swing and bend from the left leg: it is dragged rather than lifted.
void legs(const HumanoidParts& b, float t, float swing, float knee, float limp = 0) {
    float s = wave(t);
    // A full limp of 1 leaves the left leg 40 percent of its swing and knee bend.
    float stiff = 1 - 0.6f * limp;
    pose(b.legL, {-swing * stiff * s, 0, 0});
    pose(b.legR, {swing * s, 0, 0});
    // The max keeps a knee from bending the wrong way. The phase of 0.6 radians makes each knee
    // start to bend slightly before its leg swings back, and the opposite signs make the legs take
    // turns.
    pose(b.shinL, {knee * stiff * std::max(0.0f, -wave(t, 0.6f)), 0, 0});
    pose(b.shinR, {knee * std::max(0.0f, wave(t, 0.6f)), 0, 0});
}

void arms(const HumanoidParts& b, float left, float right, float elbow) {
    // The angles are negated so that a larger argument raises the arm further forward; the roll of
    // 6 degrees is mirrored between the two sides.
    pose(b.armL, {-left, 0, -6});
    pose(b.armR, {-right, 0, 6});
    pose(b.forearmL, {-elbow, 0, 0});
    pose(b.forearmR, {-elbow, 0, 0});
}

void walkCycle(const HumanoidParts& b, const HumanoidGait& g, float t, float speed) {
    float s = wave(t);
    // The lurch: while the bad left leg bears the weight the hips drop and the
    // body lists over it.
    float lurch = g.limp * std::max(0.0f, -s);
    // The absolute value dips the hips twice per cycle, once for each step. At speed 1 with a limp
    // of 1, t = 0.75 gives 0.025 + 0.05 = 0.075 m.
    float bob = 0.025f * speed * std::abs(s) + 0.05f * lurch;
    pose(b.pelvis, {0, 6 * s, -8 * lurch}, {0, -bob, 0});
    // The torso hangs from the pelvis, so its yaw of -6 * s counters the hips' 6 * s and keeps the
    // chest facing ahead. The head below likewise takes back part of the hunch: a hunch of 20 at
    // speed 1 leans the torso 24 degrees and lifts the head 12.
    pose(b.torso,
         {g.hunch * (0.8f + 0.4f * speed) + 6 * lurch, -6 * s, 3 * wave(t, 1) - 10 * lurch});
    pose(b.head,
         {-g.hunch * 0.6f + 4 * wave(t, 0.3f), 8 * wave(t * 0.5f), g.headTilt + 6 * wave(t, 0.5f)});
    float sway = g.swing * speed * s;
    arms(b, g.reach + sway, g.reach - g.reachSplit - sway + 6, 12 + 6 * speed);
    legs(b, t, g.stride * speed, 35 * speed, g.limp);
}

void idle(const HumanoidParts& b, const HumanoidGait& g, float t) {
    pose(b.pelvis, {0, 0, 2 * wave(t)});
    pose(b.torso, {g.hunch * 0.8f + 3 * wave(t), 0, 3 * wave(t, 1)});
    pose(b.head, {-6, 15 * wave(t * 0.5f), g.headTilt + 8 * wave(t, 2)});
    arms(b, 12 + 4 * wave(t), 8 - 4 * wave(t), 15);
    // Zero swing and knee straighten both legs, whatever the time.
    legs(b, 0, 0, 0);
}

void strike(const HumanoidParts& b, const HumanoidGait& g, float t) {
    // Raise both arms, slash down through the blow's mark at half time, recover.
    float phase = t - std::floor(t);
    float raise = ease(phase, 0, 0.4f), slash = ease(phase, 0.4f, 0.55f),
          back = ease(phase, 0.7f, 1);
    // The ramps add up to 60 degrees at the start, 150 at phase 0.4, 30 at 0.55 and 60 again at 1,
    // so the arms join up when the strike repeats.
    float armsUp = 60 + 90 * raise - 120 * slash + 30 * back;
    pose(b.pelvis, {0, 0, 0});
    pose(b.torso, {g.hunch + 20 * slash - 15 * back, 0, 0});
    pose(b.head, {-15, 0, 0});
    arms(b, armsUp, armsUp - 10, 20 + 30 * slash);
    pose(b.legL, {-20 * slash, 0, 0});
    pose(b.legR, {15 * slash, 0, 0});
    pose(b.shinL, {10, 0, 0});
    pose(b.shinR, {25 * slash, 0, 0});
}

// Lies face down, body along the ground, hips at the origin.
void crawl(const HumanoidParts& b, float t, float pull) {
    float s = wave(t);
    // The pitch of 84 degrees lays the whole body down because the other parts hang from the
    // pelvis; the head is then bent back by 70 to look ahead.
    pose(b.pelvis, {84, 4 * s, 0}, {0, -0.02f, 0});
    pose(b.torso, {4, 0, 4 * s});
    pose(b.head, {-70, 10 * s, 0});
    // Arms reach ahead of the head and pull back in turn.
    pose(b.armL, {-150 - pull * s, 0, -20});
    pose(b.armR, {-150 + pull * s, 0, 20});
    // Each forearm bends further during its own half of the cycle, while that arm is at its
    // furthest reach.
    pose(b.forearmL, {-20 - 25 * std::max(0.0f, s), 0, 0});
    pose(b.forearmR, {-20 - 25 * std::max(0.0f, -s), 0, 0});
    pose(b.legL, {5 + 5 * s, 0, -4});
    pose(b.legR, {5 - 5 * s, 0, 4});
}

void fall(const HumanoidParts& b, const HumanoidGait& g, float t, float direction) {
    // direction -1 topples backward, +1 forward; the body lands at 0.6 of the fall.
    float drop = ease(t, 0, 0.6f);
    float settle = ease(t, 0.6f, 1);
    float lift = g.crawler ? 0 : kHipHeight - 0.15f;  // metres the hips sink to lie on the ground
    // A crawler already lies at 84 degrees, so it tips just 6 more: to 90 forward or 78 backward.
    // A standing body turns through 88 and must also sink, or it would lie in the air at hip
    // height. The hips slide 0.3 m against the direction of the fall.
    pose(b.pelvis, {direction * (g.crawler ? 6 : 88) * drop + (g.crawler ? 84 : 0), 0, 8 * drop},
         {0, -lift * drop, -direction * 0.3f * drop});
    pose(b.torso, {direction * 6 * drop, 0, 0});
    pose(b.head, {direction * 20 * drop, 25 * settle, 0});
    arms(b, 40 - 60 * drop, 30 - 90 * drop, 10 + 30 * settle);
    pose(b.legL, {-direction * 15 * drop, 0, -8 * drop});
    pose(b.legR, {-direction * 5 * drop, 0, 10 * drop});
}

void screamPose(const HumanoidParts& b, const HumanoidGait& g, float t) {
    // Rears up over the first fifth, holds the roar with a shudder, sinks back.
    float up = ease(t, 0, 0.2f) - ease(t, 0.8f, 1);
    // Nine shakes of 2 degrees over the length of the scream.
    float shudder = 2 * wave(t * 9);
    pose(b.pelvis, {0, 0, 0});
    // As up reaches 1 the hunch fades out completely and the torso leans back 12 degrees instead.
    pose(b.torso, {g.hunch * (1 - up) - 12 * up + shudder, 0, 0});
    pose(b.head, {-35 * up, shudder, 0});
    pose(b.armL, {-20 - 40 * up, 0, -20 - 50 * up});
    pose(b.armR, {-20 - 40 * up, 0, 20 + 50 * up});
    pose(b.forearmL, {-30 * up, 0, 0});
    pose(b.forearmR, {-30 * up, 0, 0});
    legs(b, 0, 0, 0);
}

}  // namespace

void poseGhoul(ProceduralRig& rig, const HumanoidGait& gait) {
    // Registers the common humanoid poses first; the scream is an addition and replaces none of
    // them.
    poseHumanoid(rig, gait);
    const HumanoidGait g = gait;
    const HumanoidParts b(rig);
    rig.setPose("scream", [g, b](ProceduralRig&, float t) { screamPose(b, g, t); });
}

void poseHumanoid(ProceduralRig& rig, const HumanoidGait& gait) {
    // The lambdas run long after this call returns, so they capture a copy of the gait rather than
    // the caller's reference.
    const HumanoidGait g = gait;
    const HumanoidParts b(rig);
    if (g.crawler) {
        // Idling reuses the crawl at a quarter of the pace and with a pull of 6 degrees instead of
        // 30.
        rig.setPose("idle", [b](ProceduralRig&, float t) { crawl(b, t * 0.25f, 6); });
        rig.setPose("crawl", [b](ProceduralRig&, float t) { crawl(b, t, 30); });
        rig.setPose("atk", [b](ProceduralRig&, float t) {
            // Rears up on its arms and claws at the player's legs.
            float phase = t - std::floor(t);
            float up = ease(phase, 0, 0.4f) - ease(phase, 0.55f, 0.9f);
            // Lays down the still crawl first, then overrides the pelvis and right arm, so these
            // calls must stay in this order. At full height the pelvis rises from 84 to 49 degrees
            // and the arm goes from -120 to -180.
            crawl(b, 0, 0);
            pose(b.pelvis, {84 - 35 * up, 0, 0}, {0, -0.02f, 0});
            pose(b.armR, {-120 - 60 * up, 0, 20});
        });
    } else {
        rig.setPose("idle", [g, b](ProceduralRig&, float t) { idle(b, g, t); });
        rig.setPose("walk", [g, b](ProceduralRig&, float t) { walkCycle(b, g, t, 1); });
        rig.setPose("run", [g, b](ProceduralRig&, float t) { walkCycle(b, g, t, 1.6f); });
        rig.setPose("atk", [g, b](ProceduralRig&, float t) { strike(b, g, t); });
    }
    // Both falls share one function and differ in the sign of the direction. Crawlers get them
    // too, under the same names that fallTrigger returns.
    rig.setPose("dieback", [g, b](ProceduralRig&, float t) { fall(b, g, t, -1); });
    rig.setPose("diefront", [g, b](ProceduralRig&, float t) { fall(b, g, t, 1); });
    rig.setDefaultPose([g, b](ProceduralRig&, float t) { idle(b, g, t); });
}

void poseDog(ProceduralRig& rig) {
    const DogParts b(rig);
    auto gait = [b](float t, float swing, float lift) {
        float s = wave(t);
        pose(b.body, {2 * s, 0, 0}, {0, lift * std::abs(s), 0});
        // Diagonal legs move together, front left with back right, as in a trot.
        pose(b.legFL, {-swing * s, 0, 0});
        pose(b.legBR, {-swing * s, 0, 0});
        pose(b.legFR, {swing * s, 0, 0});
        pose(b.legBL, {swing * s, 0, 0});
        // Front and back shins bend in opposite senses, and the max keeps each from bending past
        // straight.
        pose(b.shinFL, {-20 * std::max(0.0f, s), 0, 0});
        pose(b.shinFR, {-20 * std::max(0.0f, -s), 0, 0});
        pose(b.shinBL, {25 * std::max(0.0f, s), 0, 0});
        pose(b.shinBR, {25 * std::max(0.0f, -s), 0, 0});
        pose(b.neck, {10 + 5 * s, 0, 0});
        pose(b.head, {-10, 0, 0});
        pose(b.tail, {-20, 25 * wave(t * 2), 0});
    };
    auto bite = [b](float t, float side) {
        // Lunge, snap the jaw shut at the blow's mark, shake the head.
        float phase = t - std::floor(t);
        float lunge = ease(phase, 0.2f, 0.45f) - ease(phase, 0.6f, 1);
        // The jaw is fully open from 0.35 to 0.4 and shut by 0.5, while the lunge is still held.
        float open = ease(phase, 0, 0.35f) - ease(phase, 0.4f, 0.5f);
        pose(b.body, {-8 * lunge, 0, 0}, {0, 0, 0.15f * lunge});
        // side is 1 or -1 and mirrors the twist of neck and head, which gives two bites from one
        // function.
        pose(b.neck, {-10 * lunge, side * 20 * lunge, 0});
        pose(b.head, {5, side * 15 * lunge, side * 20 * lunge});
        pose(b.jaw, {35 * open, 0, 0});
        pose(b.legFL, {-30 * lunge, 0, 0});
        pose(b.legFR, {-30 * lunge, 0, 0});
        pose(b.legBL, {20 * lunge, 0, 0});
        pose(b.legBR, {20 * lunge, 0, 0});
    };
    rig.setPose("idle", [b](ProceduralRig&, float t) {
        pose(b.body, {0, 0, 0}, {0, 0.01f * wave(t), 0});
        pose(b.neck, {20, 0, 0});
        pose(b.head, {-25, 20 * wave(t * 0.5f), 0});
        pose(b.jaw, {8 + 6 * wave(t * 3), 0, 0});
        pose(b.tail, {-10, 10 * wave(t), 0});
    });
    rig.setPose("walk", [gait](ProceduralRig&, float t) { gait(t, 25, 0.01f); });
    rig.setPose("run", [gait](ProceduralRig&, float t) { gait(t, 45, 0.05f); });
    rig.setPose("bite0", [bite](ProceduralRig&, float t) { bite(t, 1); });
    rig.setPose("bite1", [bite](ProceduralRig&, float t) { bite(t, -1); });
    rig.setPose("death", [b](ProceduralRig&, float t) {
        // Rolls onto its side, legs stiff.
        float drop = ease(t, 0, 0.5f);
        pose(b.body, {0, 0, 85 * drop}, {0, -0.3f * drop, 0});
        // Clears whatever swing the legs had, so that they stay straight while the body rolls.
        for (Part leg : {b.legFL, b.legFR, b.legBL, b.legBR}) pose(leg, {0, 0, 0});
        pose(b.neck, {-15 * drop, 0, 0});
        pose(b.jaw, {25 * drop, 0, 0});
        pose(b.tail, {0, 0, 0});
    });
}

void followAnimator(ProceduralRig& rig, Animator& animator) {
    // The rig keeps a Ref instead of a plain pointer, so an animator that is gone shows up as null
    // and yields an empty state.
    Ref<Animator> source(animator);
    rig.source = [source]() -> ProceduralRig::State {
        Animator* a = source.get();
        if (!a) return {};
        AnimatorStateInfo info = a->currentStateInfo(0);
        // The name is copied into a string of its own, so the returned state does not depend on
        // the animator's storage.
        return {std::string(info.name), info.normalizedTime};
    };
}

}  // namespace ob::game
