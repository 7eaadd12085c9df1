/*
 * Compiles a shared controller into index-based layers and runs them as state machines. Each
 * advance() moves the states of every layer, lets a layer without a running blend start one
 * transition, and collects the events passed, which are delivered after all layers are done.
 * Parameters are shared by the layers, so a trigger consumed by an earlier layer is already clear
 * for the later ones in the same pass. Game code steers it through parameters, or directly with
 * play() and crossFade().
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "EventMarks.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

constexpr const char* kTag = "Animator";
constexpr float kMinLength = 1e-3f;  // seconds: a zero-length state would divide by zero

const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::boolean:
            return "bool";
        case AnimatorParameterType::integer:
            return "int";
        case AnimatorParameterType::floating:
            return "float";
        case AnimatorParameterType::trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// ---- building the runtime form -------------------------------------------------

void Animator::setController(SharedAnimatorController controller) {
    // Must be stored before compile() reads it. The compiled states point into the controller's
    // data, so this shared pointer also keeps them valid.
    controller_ = std::move(controller);
    compile();
}

// Resolves names to indices once, so that advancing needs no string lookups. Everything is
// rebuilt, which resets parameter values, layer weights and playing states. Faulty entries are
// logged, and the rest of the controller still works.
void Animator::compile() {
    parameterNames_.clear();
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    for (const AnimatorParameter& p : c.parameters) {
        parameterNames_.push_back(p.name);
        // The default is stored in all three forms and the type decides which one the accessors
        // use: 2.7 becomes 2.7 as a float, 2 as an integer and true as a bool.
        Value v{p.type};
        v.f = p.defaultValue;
        v.i = static_cast<int>(p.defaultValue);
        v.b = p.defaultValue != 0;
        values_.push_back(v);
    }
    auto paramIndex = [&](const std::string& name) {
        // The position found here also indexes values_, as both lists are filled together. The
        // first of two equal names wins.
        auto it = std::find(parameterNames_.begin(), parameterNames_.end(), name);
        return it == parameterNames_.end() ? -1 : static_cast<int>(it - parameterNames_.begin());
    };
    auto problem = [&](const std::string& what) {
        log::warning(kTag, "controller \"" + c.name + "\": " + what);
    };
    for (const AnimatorLayer& data : c.layers) {
        Layer& layer = layers_.emplace_back();
        layer.weight = data.defaultWeight;
        auto stateIndex = [&](const std::string& name) {
            for (std::size_t i = 0; i < data.states.size(); ++i)
                if (data.states[i].name == name) return static_cast<int>(i);
            return -1;
        };
        for (const AnimatorState& s : data.states) {
            // Only a warning: the state is kept, and rate() substitutes the minimum length.
            if (s.length < kMinLength) problem("state \"" + s.name + "\" has no length");
            // An unknown name also ends as -1, so the state then plays at its plain speed.
            int speedParam = s.speedParameter.empty() ? -1 : paramIndex(s.speedParameter);
            if (!s.speedParameter.empty() && speedParam < 0)
                problem("unknown speed parameter \"" + s.speedParameter + "\"");
            // States keep the controller's order, so results of stateIndex() are valid here. They
            // must all be added before the transitions below, which are stored inside them.
            layer.states.push_back({&s, speedParam, {}});
        }
        for (const AnimatorTransition& t : data.transitions) {
            // Here -1 can mean either any state or an unknown name; the test of t.from below tells
            // them apart.
            const int from = t.from.empty() ? -1 : stateIndex(t.from);
            const int to = stateIndex(t.to);
            if (to < 0 || (!t.from.empty() && from < 0)) {
                problem("transition " + t.from + " -> " + t.to + " names an unknown state");
                continue;
            }
            // Such a transition would pass both tests in advanceLayer() and fire on every pass.
            if (t.conditions.empty() && !t.hasExitTime) {
                problem("transition " + t.from + " -> " + t.to +
                        " has neither a condition nor an exit time; ignored");
                continue;
            }
            Transition rt{to,
                          {},
                          t.hasExitTime,
                          t.exitTime,
                          std::max(0.0f, t.duration),
                          t.offset,
                          t.canTransitionToSelf};
            bool valid = true;
            for (const AnimatorCondition& cond : t.conditions) {
                // One unknown parameter drops the whole transition. Dropping just that condition
                // would let the transition fire more easily than its data says.
                const int p = paramIndex(cond.parameter);
                if (p < 0) {
                    problem("transition " + t.from + " -> " + t.to + " tests unknown parameter \"" +
                            cond.parameter + "\"; ignored");
                    valid = false;
                    break;
                }
                rt.conditions.push_back({p, cond.mode, cond.threshold});
            }
            if (!valid) continue;
            (from < 0 ? layer.anyState : layer.states[static_cast<std::size_t>(from)].transitions)
                .push_back(std::move(rt));
        }
        int start = data.defaultState.empty() ? 0 : stateIndex(data.defaultState);
        if (start < 0) {
            problem("unknown default state \"" + data.defaultState + "\"");
            start = 0;
        }
        // A layer without states keeps state -1, which advanceLayer() skips and infoOf() reports
        // as empty.
        if (!layer.states.empty()) layer.current = {start, 0, true};
    }
}

// ---- parameters ----------------------------------------------------------------

void Animator::warnOnce(std::string_view what) const {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.emplace_back(what);
    log::warning(kTag, gameObject().name() + ": " + std::string(what));
}

const Animator::Value* Animator::parameter(std::string_view name,
                                           AnimatorParameterType type) const {
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        if (parameterNames_[i] != name) continue;
        const Value& v = values_[i];
        // A trigger may be accessed as a bool, which is how getBool() can read one. The reverse is
        // refused: setTrigger() on a bool logs and does nothing.
        const bool boolish =
            type == AnimatorParameterType::boolean && v.type == AnimatorParameterType::trigger;
        if (v.type == type || boolish) return &v;
        warnOnce("parameter \"" + std::string(name) + "\" is a " + typeName(v.type) + ", not a " +
                 typeName(type));
        return nullptr;
    }
    warnOnce("parameter \"" + std::string(name) + "\" does not exist");
    return nullptr;
}

Animator::Value* Animator::parameter(std::string_view name, AnimatorParameterType type) {
    // Casting const away is valid because this overload runs only on a non-const animator, so the
    // lookup can be written once.
    return const_cast<Value*>(std::as_const(*this).parameter(name, type));
}

void Animator::setBool(std::string_view name, bool value) {
    if (Value* v = parameter(name, AnimatorParameterType::boolean)) v->b = value;
}
void Animator::setInteger(std::string_view name, int value) {
    if (Value* v = parameter(name, AnimatorParameterType::integer)) v->i = value;
}
void Animator::setFloat(std::string_view name, float value) {
    if (Value* v = parameter(name, AnimatorParameterType::floating)) v->f = value;
}
void Animator::setTrigger(std::string_view name) {
    if (Value* v = parameter(name, AnimatorParameterType::trigger)) v->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (Value* v = parameter(name, AnimatorParameterType::trigger)) v->b = false;
}
bool Animator::getBool(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::boolean);
    return v && v->b;
}
int Animator::getInteger(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::integer);
    return v ? v->i : 0;
}
float Animator::getFloat(std::string_view name) const {
    const Value* v = parameter(name, AnimatorParameterType::floating);
    return v ? v->f : 0.0f;
}
bool Animator::hasParameter(std::string_view name) const {
    return std::find(parameterNames_.begin(), parameterNames_.end(), name) != parameterNames_.end();
}

// ---- layers and playback ---------------------------------------------------------

int Animator::layerIndex(std::string_view name) const {
    if (!controller_) return -1;
    // Searches the controller, whose layer order matches layers_ because compile() adds one entry
    // for each.
    for (std::size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        warnOnce("no layer " + std::to_string(layer));
        return;
    }
    // At weight 0 the layer's states and transitions keep running, but advancePlaying() sends none
    // of its events.
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// The layer argument is both input and output: a negative value searches all layers in order and
// is replaced by the layer found. A layer past the end makes the range empty; with two layers, 5
// gives first 5 and last 1. On failure both outputs stay untouched.
bool Animator::findState(std::string_view state, int& layer, int& index) const {
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : std::min(layer, layerCount() - 1);
    for (int l = first; l <= last; ++l) {
        const auto& states = layers_[static_cast<std::size_t>(l)].states;
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].data->name == state) {
                layer = l;
                index = static_cast<int>(i);
                return true;
            }
    }
    warnOnce("state \"" + std::string(state) + "\" not found");
    return false;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    int index = -1;
    if (!findState(state, layer, index)) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Marked fresh so that events exactly at the requested time are still sent.
    l.current = {index, normalizedTime, true};
    // Without this a blend in progress would finish later and replace the state just set.
    l.next = {};
    l.blendElapsed = l.blendDuration = 0;
}

void Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    int index = -1;
    if (!findState(state, layer, index)) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Uses a temporary transition without conditions, so no trigger is consumed. Zero or negative
    // seconds switch at once. During a blend only the target is replaced, and the new blend starts
    // again from the current state.
    startTransition(l,
                    Transition{index, {}, false, 0, std::max(0.0f, seconds), normalizedTime, true});
}

// ---- state -------------------------------------------------------------------------

AnimatorStateInfo Animator::infoOf(const Layer& layer, const Playing& p) const {
    if (p.state < 0) return {};
    const AnimatorState& s = *layer.states[static_cast<std::size_t>(p.state)].data;
    // The name is a view into the controller's data, so it must not outlive that controller.
    return {s.name, static_cast<float>(p.time), s.length, s.loop};
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return infoOf(l, l.current);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return infoOf(l, l.next);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() &&
           layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

float Animator::transitionProgress(int layer) const {
    if (!isInTransition(layer)) return 0;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.blendDuration > 0 ? std::clamp(l.blendElapsed / l.blendDuration, 0.0f, 1.0f) : 1.0f;
}

AnimatorPose Animator::pose(int layer) const {
    auto poseTime = [](const AnimatorStateInfo& i) {
        if (i.name.empty()) return 0.0f;
        // At a normalised time of 3.25 a state that does not loop poses at 1, its end, while a
        // looping one poses at 0.25.
        if (!i.loop) return std::clamp(i.normalizedTime, 0.0f, 1.0f);
        return i.normalizedTime - std::floor(i.normalizedTime);
    };
    const AnimatorStateInfo cur = currentStateInfo(layer), next = nextStateInfo(layer);
    return {cur.name,          poseTime(cur), next.name, poseTime(next), transitionProgress(layer),
            layerWeight(layer)};
}

// ---- advancing -----------------------------------------------------------------

bool Animator::holds(const Transition& t) const {
    // Only reads triggers. One that is set stays set when another condition fails, because
    // clearing waits until startTransition() takes the transition. An empty list holds, leaving
    // the exit time as the sole test.
    for (const Condition& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const float x = v.type == AnimatorParameterType::integer ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::isTrue:
                ok = v.b;
                break;
            case AnimatorCondition::isFalse:
                ok = !v.b;
                break;
            case AnimatorCondition::greater:
                ok = x > c.threshold;
                break;
            case AnimatorCondition::less:
                ok = x < c.threshold;
                break;
            case AnimatorCondition::equals:
                ok = x == c.threshold;
                break;
            case AnimatorCondition::notEqual:
                ok = x != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Tests the span covered by this pass, from its start time to its end time, both normalised and
// unwrapped.
bool Animator::exitReached(const Transition& t, const State& s, double from, double to) const {
    if (!t.hasExitTime) return true;
    const double at = t.exitTime;
    // Stays true once the time is reached, so conditions that come to hold later can still start
    // the transition.
    if (!s.data->loop) return to >= at;
    // True only in the pass that crosses the point. With exitTime 2, a pass from 1.9 to 2.1
    // qualifies, but the following passes do not.
    if (at >= 1) return from < at && to >= at;
    // Below 1 on a looping state: at that point of every loop.
    double k = std::max(0.0, std::ceil(from - at));
    // With exitTime 0.5 and from 1.5, k is 1 and the point equals the start, so k becomes 2 and
    // the next chance is 2.5. A start at 0 is exempt, so that an exit time of 0 can fire in the
    // first pass.
    if (k + at == from && from > 0) k += 1;  // passed at the end of the previous pass
    // With exitTime 0.8, a pass from 1.7 to 1.9 gives k = 1 and contains 1.8. From 1.85 to 2.1, k
    // is 2 and 2.8 is not reached yet.
    return k + at <= to;
}

void Animator::startTransition(Layer& layer, const Transition& t) {
    for (const Condition& c : t.conditions) {
        Value& v = values_[static_cast<std::size_t>(c.parameter)];
        if (v.type == AnimatorParameterType::trigger) v.b = false;  // consumed here only
    }
    // Without a blend the target becomes current at once. It starts at its offset and first moves
    // in the next pass.
    if (t.duration <= 0) {
        layer.current = {t.to, t.offset, true};
        layer.next = {};
        layer.blendElapsed = layer.blendDuration = 0;
        return;
    }
    // Current stays in place and keeps playing until advanceLayer() finishes the blend and
    // promotes next.
    layer.next = {t.to, t.offset, true};
    layer.blendElapsed = 0;
    layer.blendDuration = t.duration;
}

// Returns normalised time per second: a 2 second state at speed 1 gives 0.5, and a speed parameter
// of 3 raises that to 1.5. A parameter of 0 freezes the state.
double Animator::rate(const Layer& layer, const Playing& p) const {
    const State& s = layer.states[static_cast<std::size_t>(p.state)];
    double r = s.data->speed / std::max(s.data->length, kMinLength);
    if (s.speedParameter >= 0) {
        const Value& v = values_[static_cast<std::size_t>(s.speedParameter)];
        r *= v.type == AnimatorParameterType::integer ? v.i : v.f;
    }
    return r;
}

void Animator::advancePlaying(const Layer& layer, Playing& p, double dt) {
    const double from = p.time;
    // A negative rate plays backwards and stops at 0. Time is not wrapped here, as exitReached()
    // and the event marks need the unbroken span.
    p.time = std::max(0.0, p.time + rate(layer, p) * dt);
    // A layer without weight still keeps time, so raising its weight later shows the state where
    // it should be by then.
    if (layer.weight > 0) {
        const AnimatorState& s = *layer.states[static_cast<std::size_t>(p.state)].data;
        forEachPassedMark(s.events, from, p.time, p.fresh, s.loop,
                          [&](const AnimationEvent& e) { dueEvents_.push_back(e); });
    }
    // Cleared even when the layer was silent, so events at the start time are not sent late once
    // it gains weight.
    p.fresh = false;
}

void Animator::advanceLayer(Layer& layer, double dt) {
    if (layer.current.state < 0) return;
    // Taken before the state moves, because exitReached() needs both ends of the pass.
    const double from = layer.current.time;
    advancePlaying(layer, layer.current, dt);
    if (layer.next.state >= 0) {
        advancePlaying(layer, layer.next, dt);
        // Counts time already scaled by the animator's speed, so at speed 2 a 0.25 second blend
        // lasts 0.125 seconds.
        layer.blendElapsed += static_cast<float>(dt);
        if (layer.blendElapsed >= layer.blendDuration) {
            // The copied time and cleared fresh flag let the target carry on where it is, without
            // repeating its starting events.
            layer.current = layer.next;
            layer.next = {};
            layer.blendElapsed = layer.blendDuration = 0;
        }
        return;  // a blend runs to its end before the next transition
    }
    const State& state = layer.states[static_cast<std::size_t>(layer.current.state)];
    // Any-state transitions go before the state's own, and within each list the earlier entry
    // wins. Their exit times are measured on the state now playing.
    for (const Transition& t : layer.anyState)
        if ((t.to != layer.current.state || t.canTransitionToSelf) &&
            exitReached(t, state, from, layer.current.time) && holds(t)) {
            startTransition(layer, t);
            return;
        }
    for (const Transition& t : state.transitions)
        if (exitReached(t, state, from, layer.current.time) && holds(t)) {
            startTransition(layer, t);
            return;
        }
}

void Animator::advance(float dt) {
    // Zero time leaves everything as it is, so triggers set while game time stands still wait for
    // the next real pass.
    if (dt <= 0 || layers_.empty()) return;
    // At speed 0 the layers still run with a step of 0: states stand still, but transitions whose
    // conditions hold can start.
    const double scaled = static_cast<double>(dt) * speed_;
    for (Layer& layer : layers_) advanceLayer(layer, scaled);
    // Must follow the loop, since a handler may call setController() and rebuild the layers being
    // walked.
    deliverEvents();
}

void Animator::deliverEvents() {
    if (dueEvents_.empty()) return;
    std::vector<AnimationEvent> events;
    events.swap(dueEvents_);  // handlers may advance or replay this animator
    GameObject& object = gameObject();
    for (const AnimationEvent& e : events)
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            // Looked up by index on each step because a handler may add components and move the
            // list's storage.
            Component& c = *object.components()[i];
            if (!c.beingDestroyed()) c.onAnimationEvent(e);
        }
}

// ---- lifecycle -------------------------------------------------------------------

void Animator::onEnable() {
    // Looked up at each enabling and cleared on disabling, so a null system_ means this animator
    // is not registered.
    system_ = engine().system<AnimationSystem>();
    if (!system_) {
        log::error(kTag, gameObject().name() + ": no AnimationSystem; the animator stands still");
        return;
    }
    system_->animators_.push_back(this);
}

void Animator::onDisable() {
    // Only the registration goes; states, blends and parameters stay, and enabling again continues
    // from them.
    if (system_) AnimationSystem::remove(system_->animators_, this);
    system_ = nullptr;
}

}  // namespace ob
