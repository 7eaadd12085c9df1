#pragma once
// Plays an AnimatorController on its object: keeps the parameters, runs each
// layer's state machine, and sends the states' events to the object's components.
//
// The AnimationSystem advances every enabled animator once per rendered frame,
// after lateUpdate, by game time (none at time scale 0) or, in unscaledTime
// mode, by real time. Within one pass the layers advance in order, then each
// layer takes at most one transition, then the events passed during the pass
// are delivered. A trigger stays set until one transition consumes it.
//
// Characters have no skeletons: the renderer poses procedural rigs from pose():
// the current state and where it is, the state being blended toward and how far.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace ob {

class AnimationSystem;

struct AnimatorStateInfo {
    std::string_view name;     // empty when the layer has no state
    float normalizedTime = 0;  // grows past 1: the whole part counts finished loops
    float length = 0;          // seconds at speed 1
    bool loop = false;
};

// What a renderer needs to pose one layer.
struct AnimatorPose {
    std::string_view state;
    float time = 0;              // where in the state, in [0, 1] (looping states wrap)
    std::string_view nextState;  // empty unless blending
    float nextTime = 0;
    float blend = 0;   // 0: all `state`, 1: all `nextState`
    float weight = 1;  // the layer's weight
};

class Animator : public Component {
  public:
    enum class UpdateMode { normal, unscaledTime };

    Animator() = default;
    explicit Animator(SharedAnimatorController controller) { setController(std::move(controller)); }

    // Starts every layer in its default state with default parameters.
    void setController(SharedAnimatorController controller);
    const SharedAnimatorController& controller() const { return controller_; }

    // ---- parameters (an unknown name or wrong type logs once and is ignored) ----
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;  // also reads whether a trigger is set
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // ---- layers and playback ----
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int layerIndex(std::string_view name) const;  // -1 when absent
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    UpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool on) { applyRootMotion_ = on; }

    // Jumps to a state at once (cancelling any blend). layer -1: the first
    // layer that has the state. An unknown state logs and changes nothing.
    void play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Blends from the current state to `state` over `seconds`.
    void crossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);

    // ---- state ----
    AnimatorStateInfo currentStateInfo(int layer = 0) const;
    AnimatorStateInfo nextStateInfo(int layer = 0) const;  // empty name unless blending
    std::string_view currentStateName(int layer = 0) const { return currentStateInfo(layer).name; }
    bool isInState(std::string_view state, int layer = 0) const {
        return currentStateName(layer) == state;
    }
    float normalizedTime(int layer = 0) const { return currentStateInfo(layer).normalizedTime; }
    bool isInTransition(int layer = 0) const;
    float transitionProgress(int layer = 0) const;  // 0..1 while blending, else 0
    AnimatorPose pose(int layer = 0) const;

    // Advances by `dt` seconds (before the animator's speed) and delivers the
    // events passed. The AnimationSystem calls it; tests may too.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

  private:
    struct Condition {
        int parameter;
        AnimatorCondition::Mode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime, duration, offset;
        bool canTransitionToSelf;
    };
    struct State {
        const AnimatorState* data;
        int speedParameter;  // -1: none
        std::vector<Transition> transitions;
    };
    // A state playing on a layer: the current one or the one blended toward.
    struct Playing {
        int state = -1;
        double time = 0;    // normalised, unbounded
        bool fresh = true;  // events at its start time still due
    };
    struct Layer {
        std::vector<State> states;
        std::vector<Transition> anyState;
        float weight = 1;
        Playing current, next;
        float blendElapsed = 0, blendDuration = 0;
    };
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void compile();
    int findParameter(std::string_view name, bool isTrigger, bool numeric) const;
    Value* parameter(std::string_view name, AnimatorParameterType type);
    const Value* parameter(std::string_view name, AnimatorParameterType type) const;
    void warnOnce(std::string_view what) const;
    bool holds(const Transition& t) const;
    bool exitReached(const Transition& t, const State& s, double from, double to) const;
    void startTransition(Layer& layer, const Transition& t);
    double rate(const Layer& layer, const Playing& p) const;
    void advancePlaying(const Layer& layer, Playing& p, double dt);
    void advanceLayer(Layer& layer, double dt);
    bool findState(std::string_view state, int& layer, int& index) const;
    AnimatorStateInfo infoOf(const Layer& layer, const Playing& p) const;
    void deliverEvents();

    SharedAnimatorController controller_;
    std::vector<std::string> parameterNames_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    std::vector<AnimationEvent> dueEvents_;
    mutable std::vector<std::string> warned_;
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::normal;
    bool applyRootMotion_ = false;
    AnimationSystem* system_ = nullptr;
};

}  // namespace ob
