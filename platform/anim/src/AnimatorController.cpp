/*
 * Builds the plain controller data that Animator::compile() later resolves; names are not checked
 * here. The adders return a reference to the new element, or to the object itself, so that
 * settings can be chained. A reference to a new element may dangle after the next add to the same
 * list, so finish one element before adding another.
 */
#include "platform/anim/AnimatorController.h"

namespace ob {

AnimatorState& AnimatorState::addEvent(float normalizedTime, std::string name, int intArg,
                                       float floatArg, std::string stringArg) {
    // Marks need no sorting, but when one step passes several, they fire in the order they were
    // added.
    events.push_back({normalizedTime, {std::move(name), intArg, floatArg, std::move(stringArg)}});
    return *this;
}

AnimatorTransition& AnimatorTransition::when(std::string parameter, AnimatorCondition::Mode mode,
                                             float threshold) {
    // Conditions on one transition must all hold; alternatives need separate transitions.
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::exitAt(float normalizedTime) {
    // A separate flag is needed because 0 is itself a usable exit time.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::blend(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorState& AnimatorLayer::addState(std::string stateName, float length, bool loop) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    // The first state added is where the layer starts when defaultState is empty.
    states.push_back(std::move(s));
    return states.back();
}

AnimatorTransition& AnimatorLayer::addTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorTransition& AnimatorLayer::addAnyStateTransition(std::string to) {
    // An empty `from` is how the data marks a transition that may leave from any state.
    return addTransition({}, std::move(to));
}

AnimatorParameter& AnimatorController::addBool(std::string n, bool value) {
    parameters.push_back({std::move(n), AnimatorParameterType::boolean, value ? 1.0f : 0.0f});
    return parameters.back();
}

AnimatorParameter& AnimatorController::addInt(std::string n, int value) {
    // Defaults share one float field, so integers beyond 16777216 may be rounded.
    parameters.push_back({std::move(n), AnimatorParameterType::integer, static_cast<float>(value)});
    return parameters.back();
}

AnimatorParameter& AnimatorController::addFloat(std::string n, float value) {
    parameters.push_back({std::move(n), AnimatorParameterType::floating, value});
    return parameters.back();
}

AnimatorParameter& AnimatorController::addTrigger(std::string n) {
    parameters.push_back({std::move(n), AnimatorParameterType::trigger, 0});
    return parameters.back();
}

AnimatorLayer& AnimatorController::addLayer(std::string n, float weight) {
    AnimatorLayer layer;
    layer.name = std::move(n);
    layer.defaultWeight = weight;
    // The order of adding fixes the index that Animator's layer methods take.
    layers.push_back(std::move(layer));
    return layers.back();
}

}  // namespace ob
