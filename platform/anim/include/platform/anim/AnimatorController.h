#pragma once
// An animator controller as data: parameters, layers, states and transitions.
// Scenes build one per kind of character and share it between animators.
//
// Times are seconds unless named normalised (a fraction of the state's
// length: 0 at its start, 1 at its end).
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addFloat("walkspeed");
//   c->addTrigger("dieback");
//   AnimatorLayer& base = c->addLayer("Base");
//   base.addState("idle", 2.0f, true);
//   base.addState("atk", 1.2f).addEvent(0.45f, "attack");
//   base.addTransition("idle", "walk").when("walkspeed", AnimatorCondition::greater, 0.1f);
//   base.addAnyStateTransition("dieback").when("dieback");
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AnimationEvent.h"

namespace ob {

enum class AnimatorParameterType { boolean, integer, floating, trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::floating;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

// A mark on a state's timeline; when playback passes it, the event goes to the
// components of the animator's object (Component::onAnimationEvent).
struct AnimatorStateEvent {
    float normalizedTime = 0;  // in [0, 1]
    AnimationEvent event;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;  // multiplies the animator's speed
    // Optional float parameter multiplying the speed (for walk cycles that follow the agent).
    std::string speedParameter;
    std::vector<AnimatorStateEvent> events;

    AnimatorState& addEvent(float normalizedTime, std::string name, int intArg = 0,
                            float floatArg = 0, std::string stringArg = {});
};

struct AnimatorCondition {
    enum Mode { isTrue, isFalse, greater, less, equals, notEqual };
    std::string parameter;
    Mode mode = isTrue;
    float threshold = 0;  // compared with int and float parameters
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time, the transition waits until the state's normalised time
    // reaches exitTime (each loop, for looping states with exitTime below 1).
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.25f;  // seconds of blend toward `to`
    float offset = 0;        // normalised time `to` starts at
    // Any-state transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = false;

    // Adds a condition: triggers and bools with the default mode (set / true).
    AnimatorTransition& when(std::string parameter,
                             AnimatorCondition::Mode mode = AnimatorCondition::isTrue,
                             float threshold = 0);
    AnimatorTransition& exitAt(float normalizedTime);
    AnimatorTransition& blend(float seconds);
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    AnimatorState& addState(std::string name, float length = 1, bool loop = false);
    AnimatorTransition& addTransition(std::string from, std::string to);
    AnimatorTransition& addAnyStateTransition(std::string to);
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorParameter& addBool(std::string name, bool value = false);
    AnimatorParameter& addInt(std::string name, int value = 0);
    AnimatorParameter& addFloat(std::string name, float value = 0);
    AnimatorParameter& addTrigger(std::string name);
    AnimatorLayer& addLayer(std::string name, float weight = 1);
};

using SharedAnimatorController = std::shared_ptr<const AnimatorController>;

}  // namespace ob
