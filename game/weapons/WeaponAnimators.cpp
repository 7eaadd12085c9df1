/*
 * Builds the state machines for the hands and the crosshair in code. Other code drives them by
 * setting parameters, and GunScript reads the current hands state back to learn whether a blow or
 * aiming is under way. Parameters, states and layers are matched by name or index, so a rename or
 * reorder here must be made in their users too.
 */
#include "game/weapons/WeaponAnimators.h"

#include <memory>

namespace ob::game {

namespace {
// Seconds of blend. The gun's rules read layer 0's current state, so the
// states they read are entered almost at once.
constexpr float kSnap = 0;
constexpr float kStride = 0.25f;
constexpr float kMoving = 0.1f;       // m/s of walkSpeed that counts as walking
// maxSpeed is an integer, so 4 still walks and 5 runs; no whole value falls on the threshold.
constexpr float kSprintClass = 4.5f;  // maxSpeed above this is a sprint
constexpr float kMeleeSeconds = 1.0f;
constexpr float kChangeSeconds = 0.8f;
constexpr float kFireSeconds = 0.12f;
constexpr float kShootSeconds = 0.15f;
}  // namespace

SharedAnimatorController makeHandsController(float reloadSeconds) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Hands";
    c->addFloat("walkSpeed");
    c->addBool("aiming");
    c->addInt("maxSpeed", 3);
    c->addBool("reloading");
    c->addBool("meeleAttack");
    c->addBool("shoot");
    c->addBool("changingWeapon");
    c->addTrigger("fire");

    AnimatorLayer& base = c->addLayer("Base");
    base.addState("idle", 2.0f, true);
    base.addState("walk", 0.9f, true);
    base.addState("run", 0.6f, true);
    base.addState("Player_AImpose", 1.0f, true);
    // This sets only the clip's length. The state is left when "reloading" clears, not when the
    // clip ends.
    base.addState("Player_Reload", reloadSeconds);
    base.addState("Character_Malee", kMeleeSeconds);
    base.addState("changingWeapon", kChangeSeconds);
    base.addAnyStateTransition("Character_Malee").when("meeleAttack").blend(kSnap);
    base.addAnyStateTransition("changingWeapon").when("changingWeapon").blend(kSnap);
    // Both other bools must be off, so a reload cannot pull the hands out of a blow or a weapon
    // change.
    base.addAnyStateTransition("Player_Reload")
        .when("reloading")
        .when("meeleAttack", AnimatorCondition::isFalse)
        .when("changingWeapon", AnimatorCondition::isFalse)
        .blend(kSnap);
    base.addTransition("Character_Malee", "idle")
        .when("meeleAttack", AnimatorCondition::isFalse)
        .blend(kSnap);
    base.addTransition("Player_Reload", "idle")
        .when("reloading", AnimatorCondition::isFalse)
        .blend(kSnap);
    base.addTransition("changingWeapon", "idle")
        .when("changingWeapon", AnimatorCondition::isFalse)
        .blend(kSnap);
    // Aiming starts only from these three states; after a reload or a blow the hands pass through
    // idle first.
    for (const char* from : {"idle", "walk", "run"})
        base.addTransition(from, "Player_AImpose").when("aiming").blend(kSnap);
    base.addTransition("Player_AImpose", "idle")
        .when("aiming", AnimatorCondition::isFalse)
        .blend(kSnap);
    // Both tests are strict, so at exactly 0.1 the current state holds.
    base.addTransition("idle", "walk")
        .when("walkSpeed", AnimatorCondition::greater, kMoving)
        .blend(kStride);
    base.addTransition("walk", "idle")
        .when("walkSpeed", AnimatorCondition::less, kMoving)
        .blend(kStride);
    base.addTransition("walk", "run")
        .when("maxSpeed", AnimatorCondition::greater, kSprintClass)
        .blend(kStride);
    base.addTransition("run", "walk")
        .when("maxSpeed", AnimatorCondition::less, kSprintClass)
        .blend(kStride);
    base.addTransition("run", "idle")
        .when("walkSpeed", AnimatorCondition::less, kMoving)
        .blend(kStride);

    // Added second, so it has index 1, the layer whose weight GunScript::setForegripHold changes.
    // A layer inserted before it would take over that index.
    AnimatorLayer& grip = c->addLayer("Foregrip", 0);
    grip.addState("grip", 1.0f, true);

    AnimatorLayer& fire = c->addLayer("Fire");
    fire.addState("ready", 1.0f, true);
    fire.addState("fire", kFireSeconds);
    fire.addState("shoot", kShootSeconds, true);
    fire.addAnyStateTransition("fire").when("fire").blend(0);
    // A single shot ends by itself after its full 0.12 s, whereas "shoot" below loops for as long
    // as its bool is on.
    fire.addTransition("fire", "ready").exitAt(1).blend(0);
    fire.addTransition("ready", "shoot").when("shoot").blend(0);
    fire.addTransition("shoot", "ready").when("shoot", AnimatorCondition::isFalse).blend(0);
    return c;
}

SharedAnimatorController makeCrosshairController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Crosshair";
    c->addBool("walking");
    c->addBool("running");
    AnimatorLayer& base = c->addLayer("Base");
    base.addState("idle", 1.0f, true);
    base.addState("walking", 0.6f, true);
    base.addState("running", 0.4f, true);
    base.addState("crosshairShoot", 0.15f);
    base.addTransition("idle", "walking").when("walking").blend(0.1f);
    base.addTransition("walking", "idle").when("walking", AnimatorCondition::isFalse).blend(0.1f);
    // Running can start from any state, but it ends in idle, from where "walking" takes over if it
    // is still set.
    base.addAnyStateTransition("running").when("running").blend(0.1f);
    base.addTransition("running", "idle").when("running", AnimatorCondition::isFalse).blend(0.1f);
    base.addTransition("crosshairShoot", "idle").exitAt(1).blend(0.05f);
    return c;
}

}  // namespace ob::game
