/*
 * Builds the state graphs that drive the enemies' animation: named parameters, timed states that
 * raise events, and transitions guarded by conditions. The two-legged zombie, the boss and the
 * crawler share one parameterised builder, while the dog and the ghoul have graphs of their own.
 * Parameters steer a graph, and events come back at fixed fractions of a state's length. Each
 * public function keeps its graph in a function-local static, so the first call builds it and
 * later calls return the same pointer.
 */
#include "game/enemies/EnemyAnimators.h"

#include <memory>
#include <string>
#include <vector>

namespace ob::game {

namespace {

using Mode = AnimatorCondition::Mode;

// Seconds of blend between the chase states and into a fall.
constexpr float kMoveBlend = 0.2f;
constexpr float kFallBlend = 0.1f;

// Event times are fractions of the cycle, so the two steps stay half a cycle apart at any length:
// a 1.2 s walk steps at 0.3 s and 0.9 s, a 0.7 s run at 0.175 s and 0.525 s.
void footfalls(AnimatorState& cycle) {
    cycle.addEvent(0.25f, "playfootstep");
    cycle.addEvent(0.75f, "playfootstep");
}

// Humanoid states and transitions. `walkState` and `runState` name the states
// the "walk" and "run" bools lead to (the same "crawl" for the crawler).
std::shared_ptr<AnimatorController> humanoid(const std::string& name, const std::string& walkState,
                                             const std::string& runState, float strikeSeconds) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    // Both speeds start at 1 because they multiply a cycle: until they are set, it plays at its
    // written length.
    c->addFloat("walkspeed", 1);
    c->addFloat("runspeed", 1);
    c->addBool("walk");
    c->addBool("run");
    c->addBool("attack");
    c->addTrigger("dieback");
    c->addTrigger("diefront");

    AnimatorLayer& base = c->addLayer("Base");
    base.addState("idle", 2.4f, true);
    AnimatorState& walk = base.addState(walkState, 1.2f, true);
    walk.speedParameter = "walkspeed";
    footfalls(walk);
    // With equal names the one state already exists and has its footsteps, so it must not be added
    // twice.
    if (runState != walkState) {
        AnimatorState& run = base.addState(runState, 0.7f, true);
        run.speedParameter = "runspeed";
        footfalls(run);
    }
    // The strike loops, so holding "attack" lands one blow per pass, 0.65 s into a 1.3 s swing.
    base.addState("atk", strikeSeconds, true).addEvent(0.5f, "attack");
    base.addState("dieback", 1.4f).addEvent(0.6f, "playfallsound");
    base.addState("diefront", 1.4f).addEvent(0.6f, "playfallsound");

    // A fall can cut into any state, and no transition leads out of it, so the body stays down.
    base.addAnyStateTransition("dieback").when("dieback").blend(kFallBlend);
    base.addAnyStateTransition("diefront").when("diefront").blend(kFallBlend);
    std::vector<std::string> moving = {"idle", walkState, "atk"};
    if (runState != walkState) moving.push_back(runState);
    for (const std::string& from : moving) {
        // The moves below all need "attack" false, so a strike and a move never compete. Leaving
        // "atk" sets no exit time, so clearing the bool can end a swing early.
        if (from != "atk") base.addTransition(from, "atk").when("attack").blend(kMoveBlend);
        if (from != walkState)
            base.addTransition(from, walkState)
                .when("walk")
                .when("attack", Mode::isFalse)
                .blend(kMoveBlend);
        // For the crawler this adds a second way into "crawl", so either bool alone gets it
        // moving.
        if (from != runState)
            base.addTransition(from, runState)
                .when("run")
                .when("attack", Mode::isFalse)
                .blend(kMoveBlend);
        if (from != "idle")
            base.addTransition(from, "idle")
                .when("walk", Mode::isFalse)
                .when("run", Mode::isFalse)
                .when("attack", Mode::isFalse)
                .blend(kMoveBlend);
    }
    return c;
}

}  // namespace

SharedAnimatorController zombieAnimatorController() {
    static const SharedAnimatorController c = humanoid("Zombie", "walk", "run", 1.3f);
    return c;
}

SharedAnimatorController crawlerAnimatorController() {
    static const SharedAnimatorController c = humanoid("ZombieCrawler", "crawl", "crawl", 1.5f);
    return c;
}

SharedAnimatorController bossAnimatorController() {
    static const SharedAnimatorController c = humanoid("ZombieBoss", "walk", "run", 1.6f);
    return c;
}

SharedAnimatorController dogAnimatorController() {
    // The lambda runs once and finishes the whole graph before the pointer becomes visible to
    // callers.
    static const SharedAnimatorController shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "ZombieDog";
        c->addFloat("speed");
        c->addBool("attack");
        c->addInt("attackno");
        c->addTrigger("death");

        AnimatorLayer& base = c->addLayer("Base");
        base.addState("idle", 1.6f, true);
        footfalls(base.addState("walk", 0.9f, true));
        footfalls(base.addState("run", 0.45f, true));
        // The event carries the bite's number, so one handler can tell them apart. The teeth land
        // at 0.36 s here and at 0.45 s in the other bite.
        base.addState("bite0", 0.8f, true).addEvent(0.45f, "attack", 0);
        base.addState("bite1", 0.9f, true).addEvent(0.5f, "attack", 1);
        base.addState("death", 1.2f);

        base.addAnyStateTransition("death").when("death").blend(kFallBlend);
        // Metres per second of "speed" between standing, walking and running.
        constexpr float kWalkFrom = 0.5f, kRunFrom = 1.5f;
        for (const char* from : {"idle", "walk", "run"}) {
            // The bite is picked by "attackno", so it has to be 0 or 1 when "attack" is set;
            // another value matches no bite, and the dog stays in its current state.
            base.addTransition(from, "bite0")
                .when("attack")
                .when("attackno", Mode::equals, 0)
                .blend(0.1f);
            base.addTransition(from, "bite1")
                .when("attack")
                .when("attackno", Mode::equals, 1)
                .blend(0.1f);
        }
        // A bite runs to its end before the next one is chosen.
        base.addTransition("bite0", "bite1")
            .when("attack")
            .when("attackno", Mode::equals, 1)
            .exitAt(1);
        base.addTransition("bite1", "bite0")
            .when("attack")
            .when("attackno", Mode::equals, 0)
            .exitAt(1);
        // Both bounds are strict: a speed of 1 walks and 2 runs, while exactly 0.5 or 1.5 matches
        // no gait and keeps the current state.
        for (const char* from : {"bite0", "bite1", "idle", "run"})
            base.addTransition(from, "walk")
                .when("attack", Mode::isFalse)
                .when("speed", Mode::greater, kWalkFrom)
                .when("speed", Mode::less, kRunFrom)
                .blend(kMoveBlend);
        for (const char* from : {"bite0", "bite1", "idle", "walk"})
            base.addTransition(from, "run")
                .when("attack", Mode::isFalse)
                .when("speed", Mode::greater, kRunFrom)
                .blend(kMoveBlend);
        for (const char* from : {"bite0", "bite1", "walk", "run"})
            base.addTransition(from, "idle")
                .when("attack", Mode::isFalse)
                .when("speed", Mode::less, kWalkFrom)
                .blend(kMoveBlend);
        return c;
    }();
    return shared;
}

SharedAnimatorController ghoulAnimatorController() {
    static const SharedAnimatorController shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Ghoul";
        c->addBool("attack");
        c->addTrigger("death");

        AnimatorLayer& base = c->addLayer("Base");
        // Plays once, and no transition returns to it; after 2.2 s the ghoul only walks, strikes
        // or falls.
        base.addState("scream", 2.2f).addEvent(0.02f, "aistate", 0);
        AnimatorState& walk = base.addState("walk", 1.7f, true);
        walk.addEvent(0.25f, "footstep");
        walk.addEvent(0.75f, "footstep");
        AnimatorState& strike = base.addState("atk", 1.9f, true);
        strike.addEvent(0.3f, "attacksound");
        strike.addEvent(0.5f, "attack");
        strike.addEvent(0.9f, "resety");
        base.addState("diefront", 2.0f).addEvent(0.55f, "fallsound");

        base.addAnyStateTransition("diefront").when("death").blend(kFallBlend);
        base.addTransition("scream", "walk").exitAt(1).blend(kMoveBlend);
        base.addTransition("walk", "atk").when("attack").blend(kMoveBlend);
        // Both conditions must hold: the bool is clear and the swing has finished. If "attack" is
        // still set at the end, the state loops into another swing.
        base.addTransition("atk", "walk").when("attack", Mode::isFalse).exitAt(1).blend(kMoveBlend);
        return c;
    }();
    return shared;
}

}  // namespace ob::game
