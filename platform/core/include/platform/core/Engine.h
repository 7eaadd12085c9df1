#pragma once
// The engine: scenes, the frame loop, time, input, templates and services.
//
// One rendered frame, in this order (tests hold it to this):
//   1. input: the backend polls devices; systems' onInput (UI pointer dispatch)
//   2. pending scene activation (an asynchronous load that was allowed to finish)
//   3. start of components that have not started
//   4. zero or more physics steps of 0.02 s game time, each: fixedUpdate,
//      systems' onPhysicsStep (simulation, trigger and contact callbacks)
//   5. systems' onBeforeUpdate, then update
//   6. sequences waiting on time, a frame or a condition
//   7. lateUpdate
//   8. systems' onAnimate (animators, animation events), onAfterAnimate
//   9. systems' onRender
//  10. sequences waiting for the end of the frame
//  11. deferred destruction (objects and components destroyed this frame)
// At time scale 0 no physics step runs and game-time waits stand still.
//
// The engine that was constructed last is the current one: the static facades
// (Time, Engine::current()) read it. Only one runs at a time.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace ob {

// An engine service that hooks into the frame loop (physics, navigation,
// animation, audio, rendering, UI). Hooks are called in the order systems were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void onInput() {}
    virtual void onSceneActivated(Scene&) {}
    virtual void onSceneUnloading(Scene&) {}
    virtual void onPhysicsStep(float /*dt*/) {}
    virtual void onBeforeUpdate(float /*dt*/) {}
    virtual void onAnimate(float /*dt*/) {}
    virtual void onAfterAnimate() {}
    virtual void onRender() {}
    // A component is about to be destroyed (before its onDestroy).
    virtual void onComponentDestroyed(Component&) {}
};

// A template: builds an object tree into a fresh root object.
using Factory = std::function<void(GameObject& root)>;
// A scene builder: creates the scene's objects.
using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous scene load.
class AsyncLoad {
  public:
    // 0 until the scene is built, then 0.9 while activation is held, then 1.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void setAllowSceneActivation(bool allow) { allow_ = allow; }
    int buildIndex() const { return index_; }

  private:
    friend class Engine;
    int index_ = -1;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    bool built_ = false;
};

class Engine {
  public:
    struct Config {
        float fixedDeltaTime = 0.02f;
        bool headless = true;
        std::uint64_t seed = 1;
        std::filesystem::path prefsFile;  // empty: the data folder's prefs.txt
    };
    Engine();
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    const Config& config() const { return config_; }
    bool headless() const { return config_.headless; }

    // ---- the loop ----
    // Runs one rendered frame whose real duration is `realDt` seconds.
    void runFrame(float realDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Input& input() { return input_; }
    Prefs& prefs() { return prefs_; }
    // Backends poll devices here (window events, input scripts); runs at phase 1.
    void setInputPoller(std::function<void(Input&)> poll) { poller_ = std::move(poll); }
    // Asks the host loop to end after this frame (the quit button, the window closing).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    // ---- systems ----
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systemsByType_[typeid(T)] = owned.get();
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- scenes ----
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool hasScene(int buildIndex) const;
    int sceneIndexByName(std::string_view name) const;
    // Unloads the active scene and builds the new one at once. Unknown: logs, no change.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    // Builds the scene in the next frames; activates it in phase 2 once allowed.
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    int activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string{}; }
    // The scene new objects go to: the one being built, else the active one.
    Scene& targetScene();
    // Moves a root object into the scene that survives loads.
    void keepAcrossLoads(GameObject& object);
    Scene& persistentScene() { return *persistent_; }

    // ---- objects ----
    // Destroys an object (with its children) or a component at the end of this
    // frame, or `delay` game seconds later.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void destroyImmediate(GameObject& object);

    // Finds among active objects of the active and persistent scenes.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const {
        for (GameObject* o : liveObjects())
            if (o->activeInHierarchy())
                if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (GameObject* o : liveObjects())
            if (o->activeInHierarchy())
                for (T* c : o->getComponents<T>()) out.push_back(c);
        return out;
    }
    std::vector<GameObject*> liveObjects() const;

    // ---- templates ----
    void addTemplate(std::string name, Factory factory);
    bool hasTemplate(std::string_view name) const;
    // Builds a copy named name + "(Clone)". Unknown names log and return nullptr.
    GameObject* instantiate(std::string_view templateName, Vec3 position = Vec3{0},
                            Quat rotation = kIdentity, GameObject* parent = nullptr);
    // A copy of an object made from a template (or registered as one with
    // makeTemplateObject), named original name + "(Clone)", at the pose given. The
    // copy is as active as the original: copies of an inactive original wake when
    // the caller activates them.
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original);
    // A scene object built by `factory` that can serve as a template for copies
    // (usually left inactive). Copies re-run the factory.
    GameObject& makeTemplateObject(Scene& scene, std::string name, Factory factory,
                                   GameObject* parent = nullptr);

    // ---- sequences ----
    std::uint64_t startSequence(Component& owner, std::string name, Sequence seq);
    void stopTask(SequenceTask& task);
    std::size_t runningSequenceCount() const;

    // How many live components each phase still calls: a component leaves a
    // phase once it is found not to override that phase's callback.
    struct PhaseCounts {
        std::size_t components = 0, fixedUpdate = 0, update = 0, lateUpdate = 0;
    };
    PhaseCounts phaseCounts();

    // ---- internal hooks used by GameObject / Component ----
    void componentAttached(Component& c);
    void objectActivationChanged(GameObject& o);
    void componentEnabledChanged(Component& c);
    void scheduleWait(SequenceTask& task, const WaitFor& w, std::coroutine_handle<> leaf);
    SequenceTask* runningTask() const { return runningTask_; }
    bool inFrame() const { return inFrame_; }

  private:
    struct PendingDestroy {
        Object* target;
        std::weak_ptr<char> token;
        bool isObject;
        double at;  // game time
    };
    struct PendingLoad {
        std::shared_ptr<AsyncLoad> op;
        std::unique_ptr<Scene> staged;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    void pollInput();
    void advanceAsyncLoads();
    void activatePendingScene();
    void startComponents();
    void runPhysicsSteps();
    // Calls `callback` on each running component of `list`; a component found
    // to inherit it (`phase`) leaves the list.
    void runPhase(ComponentList& list, Component::InheritedPhase phase,
                  void (Component::*callback)());
    bool running(const Component& c) const;
    // A component whose callbacks stop: it, its object or an ancestor is destroyed.
    bool beingDestroyed(const Component& c) const;
    void resumeSequences(bool endOfFrame);
    void resumeTask(SequenceTask& task);
    void runDestruction();
    void destroyNow(GameObject& o);
    void destroyEveryObject(Scene& scene);
    void destroyComponentNow(Component& c);
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void activateScene(Scene& scene);
    void swapInScene(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> buildScene(int buildIndex);
    std::array<ComponentList*, ComponentList::count> lists();
    void unlist(Component& c);
    void compactComponents();
    void compactTasks();
    void runBatched(const std::function<void()>& build);
    void awakenPending();
    void stopTasksOf(Component& c);

    Config config_;
    TimeState time_;
    Input input_;
    Prefs prefs_;
    Vec2 screen_{1280, 720};
    std::function<void(Input&)> poller_;
    bool quitRequested_ = false;
    bool inFrame_ = false;  // true while runFrame runs: immediate loads wait for its end
    double fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

    std::map<int, SceneEntry> sceneRegistry_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::vector<PendingLoad> loads_;
    std::optional<int> pendingImmediateLoad_;

    std::map<std::string, Factory, std::less<>> templates_;
    std::unordered_map<const GameObject*, Factory> templateObjects_;

    // Every live component in creation order, and those of them that may
    // override each phase's callback (see Component.h).
    ComponentList components_{ComponentList::all};
    ComponentList fixedUpdaters_{ComponentList::fixedUpdaters};
    ComponentList updaters_{ComponentList::updaters};
    ComponentList lateUpdaters_{ComponentList::lateUpdaters};
    int listLoops_ = 0;           // loops over those lists running: compaction waits for them
    bool startsPending_ = false;  // a component was enabled that has not started
    // Some object waits for the end of the frame to be destroyed; until then the
    // loops check each component's ancestors, which costs nothing in other frames.
    bool objectsMarked_ = false;
    int batchDepth_ = 0;
    std::vector<Component*> awaitingAwake_;
    std::vector<PendingDestroy> destroyQueue_;

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    SequenceTask* runningTask_ = nullptr;
    std::uint64_t nextTaskId_ = 1;
    bool tasksDirty_ = false;
};

}  // namespace ob
