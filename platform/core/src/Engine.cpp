/*
 * Runs the game loop and looks after what lives in it: scenes, systems, sequences, templates and
 * the lists of components to call back. runFrame() takes one frame through input, scene changes,
 * starts, physics steps, updates, animation, rendering and finally destruction. Lifecycle
 * callbacks go through deliverEnable() and deliverDisable(), which use flags on the component so
 * that a repeated request does nothing. Because callbacks may create or destroy things during a
 * loop, component lists are walked by index, removals leave holes, and destroy() only queues its
 * target for the end of the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

Engine* gCurrent = nullptr;
constexpr int kPersistentIndex = -1;

}  // namespace

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config)
    : config_(std::move(config)),
      prefs_(config_.prefsFile),
      persistent_(std::make_unique<Scene>(*this, kPersistentIndex, "DontDestroyOnLoad")) {
    time_.fixedDeltaTime = config_.fixedDeltaTime;
    persistent_->activated_ = true;
    Random::seed(config_.seed);
    gCurrent = this;
    if (config_.headless)
        log::setPrefix([this] { return "f " + std::to_string(time_.frameCount); });
}

Engine::~Engine() {
    // Tear down scenes while systems still exist, so they can forget components.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        destroyEveryObject(*s);
    }
    compactComponents();
    tasks_.clear();
    loads_.clear();
    active_.reset();
    persistent_.reset();
    systems_.clear();
    if (gCurrent == this) {
        gCurrent = nullptr;
        log::setPrefix({});
    }
}

Engine& Engine::current() {
    assert(gCurrent && "no engine running");
    return *gCurrent;
}

bool Engine::hasCurrent() {
    return gCurrent != nullptr;
}

// ---- the frame -------------------------------------------------------------------

void Engine::runFrame(float realDt) {
    realDt = std::max(0.0f, realDt);
    ++time_.frameCount;
    // Game time takes the clamped step, real time the full one. With realDt 0.5, a maximum of 0.1
    // and timeScale 0.5, time advances by 0.05 and realTime by 0.5.
    time_.unscaledDeltaTime = std::min(realDt, time_.maximumDeltaTime);
    time_.realTime += realDt;
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    inFrame_ = true;

    pollInput();
    activatePendingScene();
    startComponents();
    runPhysicsSteps();
    // The physics steps leave deltaTime at the fixed step, so the frame's value is restored here,
    // with any timeScale a step may have changed.
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onBeforeUpdate(time_.deltaTime);
    runPhase(updaters_, Component::kInheritsUpdate, &Component::update);
    resumeSequences(false);
    runPhase(lateUpdaters_, Component::kInheritsLateUpdate, &Component::lateUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onAnimate(time_.deltaTime);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onAfterAnimate();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onRender();
    resumeSequences(true);
    runDestruction();
    compactTasks();
    inFrame_ = false;
}

void Engine::pollInput() {
    input_.beginFrame();
    if (poller_) poller_(input_);
    input_.updateLogicalButtons();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onInput();
}

void Engine::runPhase(ComponentList& list, Component::InheritedPhase phase,
                      void (Component::*callback)()) {
    // Index loop: callbacks may add components (they run from the next frame)
    // and destroy any, which leaves a hole in the list.
    ++listLoops_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !running(*c)) continue;
        (c->*callback)();
        // The callback may have freed c; unlist() then left null in this slot, so the comparison
        // must come before c is read. A component whose phase is reported as inherited leaves the
        // list and costs nothing in later frames.
        if (list[i] == c && c->inheritsPhase(phase)) list.remove(*c);
    }
    --listLoops_;
    compactComponents();
}

bool Engine::running(const Component& c) const {
    return c.started_ && c.enabledCalled_ && !beingDestroyed(c);
}

bool Engine::beingDestroyed(const Component& c) const {
    return c.destroyRequested_ || (objectsMarked_ && c.beingDestroyed());
}

void Engine::startComponents() {
    // Most frames enable nothing new: the scan of every component is skipped.
    // A component enabled by a start() below is reached by this same scan.
    if (!startsPending_) return;
    // Cleared before the scan: a start() may enable a component at an index already passed, and
    // the flag that deliverEnable() then raises lets the next call find it.
    startsPending_ = false;
    ++listLoops_;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->enabledCalled_ && !beingDestroyed(*c)) {
            c->started_ = true;
            c->start();
        }
    }
    --listLoops_;
    compactComponents();
}

void Engine::runPhysicsSteps() {
    if (time_.timeScale <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Runs as many fixed steps as the gathered time holds and carries the rest over. With a step
    // of 0.02 and 0.05 gathered, two steps run and 0.01 stays for the next frame. The 1e-9 keeps
    // rounding from delaying a step that is due, and the step must be above zero for the loop to
    // end.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        // A component enabled during this frame starts before its first step.
        startComponents();
        runPhase(fixedUpdaters_, Component::kInheritsFixedUpdate, &Component::fixedUpdate);
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->onPhysicsStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
}

// ---- sequences ---------------------------------------------------------------

std::uint64_t Engine::startSequence(Component& owner, std::string name, Sequence seq) {
    if (!seq.valid()) return 0;
    auto task = std::make_unique<SequenceTask>();
    task->owner = &owner;
    task->name = std::move(name);
    task->id = nextTaskId_++;
    task->root = std::move(seq);
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    SequenceTask& ref = *task;
    tasks_.push_back(std::move(task));
    owner.tasks_.push_back(&ref);
    std::uint64_t id = ref.id;
    // Runs the sequence up to its first wait before returning, so it may already be finished when
    // the caller gets the id. stopTask() keeps the task object in tasks_, so ref stays valid
    // throughout.
    resumeTask(ref);
    return id;
}

// Notes what the sequence waits for; resumeSequences() decides when that is met. The frame number
// keeps a timed wait from ending in the frame that set it: a gameTime wait of 0 seconds made in
// frame 10 has reached its wakeAt at once but is due from frame 11.
void Engine::scheduleWait(SequenceTask& task, const WaitFor& w, std::coroutine_handle<> leaf) {
    task.leaf = leaf;
    task.waiting = w.kind;
    task.scheduledFrame = time_.frameCount;
    task.condition = w.condition;
    if (w.kind == WaitKind::gameTime) task.wakeAt = time_.time + w.seconds;
    if (w.kind == WaitKind::realTime) task.wakeAt = time_.realTime + w.seconds;
}

void Engine::resumeTask(SequenceTask& task) {
    SequenceTask* outer = runningTask_;
    runningTask_ = &task;
    task.running = true;
    task.waiting = WaitKind::none;
    task.leaf.resume();
    task.running = false;
    runningTask_ = outer;
    // running is false by now, so stopTask() tears the task down for real, whether it reached its
    // end or was asked to stop from within.
    if (task.finished || task.stopRequested) stopTask(task);
}

void Engine::stopTask(SequenceTask& task) {
    if (task.running) {
        // It is on the call stack: it ends at its next wait.
        task.stopRequested = true;
        return;
    }
    if (task.owner) {
        // This edits the owner's list, which is why callers loop over a copy. A second call finds
        // no owner and has nothing left to undo.
        std::erase(task.owner->tasks_, &task);
        task.owner = nullptr;
    }
    task.finished = true;
    task.waiting = WaitKind::none;
    task.condition = nullptr;
    task.root = Sequence{};  // destroys the coroutine frames
    tasksDirty_ = true;
}

void Engine::stopTasksOf(Component& c) {
    auto tasks = c.tasks_;
    for (SequenceTask* t : tasks) stopTask(*t);
}

void Engine::resumeSequences(bool endOfFramePhase) {
    const std::uint64_t frame = time_.frameCount;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // Tasks sit on the heap, so the reference holds when a resumed sequence starts another and
        // tasks_ grows. Finished tasks stay in place until compactTasks().
        SequenceTask& t = *tasks_[i];
        if (t.finished || t.stopRequested || t.running) continue;
        // Its owner goes at the end of this frame, which stops the sequence.
        if (t.owner && beingDestroyed(*t.owner)) continue;
        bool due = false;
        switch (t.waiting) {
            case WaitKind::endOfFrame:
                // No frame check here: a wait made in update() ends in this same frame, while one
                // renewed during this pass is already behind the index and waits for the next
                // frame.
                due = endOfFramePhase;
                break;
            case WaitKind::nextFrame:
                due = !endOfFramePhase && t.scheduledFrame < frame;
                break;
            case WaitKind::gameTime:
                due = !endOfFramePhase && t.scheduledFrame < frame && time_.time + 1e-9 >= t.wakeAt;
                break;
            case WaitKind::realTime:
                due = !endOfFramePhase && t.scheduledFrame < frame &&
                      time_.realTime + 1e-9 >= t.wakeAt;
                break;
            case WaitKind::until:
                due =
                    !endOfFramePhase && t.scheduledFrame < frame && (!t.condition || t.condition());
                break;
            case WaitKind::none:
                break;
        }
        if (due) resumeTask(t);
    }
}

void Engine::compactTasks() {
    if (!tasksDirty_) return;
    std::erase_if(
        tasks_, [](const std::unique_ptr<SequenceTask>& t) { return t->finished && !t->running; });
    tasksDirty_ = false;
}

std::size_t Engine::runningSequenceCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
        return !t->finished && !t->stopRequested;
    }));
}

// ---- lifecycle -------------------------------------------------------------------

void Engine::componentAttached(Component& c) {
    for (ComponentList* list : lists()) list->add(c);
    GameObject& o = c.gameObject();
    // Nothing is delivered yet in a scene being built or on an inactive object: activateScene() or
    // objectActivationChanged() does it later. Within a batch the component waits until the
    // outermost runBatched() ends.
    if (!o.scene().isActivated() || !o.activeInHierarchy()) return;
    if (batchDepth_ > 0)
        awaitingAwake_.push_back(&c);
    else
        deliverEnable(c);
}

// Repeated calls change nothing: awoken_ allows awake() once in a component's life, and
// enabledCalled_ allows onEnable() once per enabling. A disabled component still gets awake() when
// its object is active.
void Engine::deliverEnable(Component& c) {
    if (c.destroyRequested_) return;
    GameObject& o = c.gameObject();
    if (!o.scene().isActivated() || !o.activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Checked afresh, because awake() may have disabled the component, deactivated its object or
    // asked for its destruction.
    if (c.enabled_ && !c.enabledCalled_ && o.activeInHierarchy() && !c.destroyRequested_) {
        c.enabledCalled_ = true;
        if (!c.started_) startsPending_ = true;
        c.onEnable();
    }
}

void Engine::deliverDisable(Component& c) {
    if (!c.enabledCalled_) return;
    // Cleared before the call, so a disable caused by onDisable() itself is not delivered twice.
    c.enabledCalled_ = false;
    c.onDisable();
}

void Engine::objectActivationChanged(GameObject& o) {
    if (!o.scene().isActivated()) return;
    if (batchDepth_ > 0 && o.activeInHierarchy()) {
        for (auto& c : o.components_) awaitingAwake_.push_back(c.get());
        return;
    }
    for (auto& c : o.components_) {
        if (o.activeInHierarchy()) {
            deliverEnable(*c);
        } else {
            deliverDisable(*c);
            // Deactivating an object ends its components' sequences, whereas disabling just the
            // component, as in componentEnabledChanged(), lets them run on.
            stopTasksOf(*c);
        }
    }
}

void Engine::componentEnabledChanged(Component& c) {
    if (!c.gameObject().scene().isActivated()) return;
    if (c.enabled_)
        deliverEnable(c);
    else
        deliverDisable(c);
}

void Engine::runBatched(const std::function<void()>& build) {
    ++batchDepth_;
    build();
    --batchDepth_;
    // Nested batches share one list that only the outermost wakes, so callbacks find the whole
    // construction finished. batchDepth_ is 0 by then: a component added directly from an awake()
    // is woken as it is attached.
    if (batchDepth_ == 0) awakenPending();
}

// A runBatched() inside an awake() re-enters here and delivers the list again from index 0.
// Entries met twice are filtered by the flags in deliverEnable(), and the list it clears ends the
// outer loop.
void Engine::awakenPending() {
    // Awake of one component may create more; take them in arrival order.
    for (std::size_t i = 0; i < awaitingAwake_.size(); ++i) {
        Component* c = awaitingAwake_[i];
        if (c) deliverEnable(*c);
    }
    awaitingAwake_.clear();
}

// ---- destruction -----------------------------------------------------------------

void Engine::destroy(GameObject& object, float delay) {
    if (object.destroyRequested_) return;
    // Only an undelayed request marks the object, which stops its updates at once; with a delay it
    // carries on until due.
    if (delay <= 0) object.destroyRequested_ = objectsMarked_ = true;
    // The due time is game time: a delay of 2 at time 10 is due at 12, and a timeScale of 0 holds
    // it back. The token tells later whether the target still exists, which the bare pointer
    // cannot.
    destroyQueue_.push_back({&object, object.token(), true, time_.time + std::max(0.0f, delay)});
}

void Engine::destroy(Component& component, float delay) {
    if (component.destroyRequested_) return;
    if (delay <= 0) {
        component.destroyRequested_ = true;
        deliverDisable(component);
    }
    destroyQueue_.push_back(
        {&component, component.token(), false, time_.time + std::max(0.0f, delay)});
}

void Engine::destroyImmediate(GameObject& object) {
    destroyNow(object);
    compactComponents();
}

void Engine::runDestruction() {
    // Every object destroyed without delay is in the queue and due now.
    objectsMarked_ = false;
    if (destroyQueue_.empty()) return;
    // Due entries are moved out first, since onDestroy() may call destroy() and add to
    // destroyQueue_; those additions wait for the next run.
    std::vector<PendingDestroy> due;
    std::erase_if(destroyQueue_, [&](const PendingDestroy& p) {
        if (p.token.expired()) return true;
        if (p.at > time_.time + 1e-9) return false;
        due.push_back(p);
        return true;
    });
    for (const PendingDestroy& p : due) {
        if (p.token.expired()) continue;
        if (p.isObject)
            destroyNow(*static_cast<GameObject*>(p.target));
        else
            destroyComponentNow(*static_cast<Component*>(p.target));
    }
    compactComponents();
}

void Engine::destroyComponentNow(Component& c) {
    c.destroyRequested_ = true;
    deliverDisable(c);
    stopTasksOf(c);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onComponentDestroyed(c);
    if (c.awoken_) c.onDestroy();
    std::erase(awaitingAwake_, &c);
    unlist(c);
    auto& list = c.owner_->components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& u) { return u.get() == &c; });
}

void Engine::destroyNow(GameObject& o) {
    // Children go first; the list is copied because destruction edits it.
    std::vector<Transform*> children = o.transform().children();
    for (Transform* child : children) destroyNow(child->gameObject());
    o.destroyRequested_ = true;
    // Two passes: the components are all disabled and their sequences stopped before the first
    // onDestroy(), and they are freed only with the object, so onDestroy() can still reach its
    // siblings.
    for (auto& c : o.components_) {
        c->destroyRequested_ = true;
        deliverDisable(*c);
        stopTasksOf(*c);
    }
    for (auto& c : o.components_) {
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onComponentDestroyed(*c);
        if (c->awoken_) c->onDestroy();
        std::erase(awaitingAwake_, c.get());
        unlist(*c);
    }
    // The map is keyed by address, which a later object could be given; a stale entry would make
    // it look like a copy of this one.
    templateObjects_.erase(&o);
    o.transform().setParent(nullptr, false);
    auto& owned = o.scene().objects_;
    auto it =
        std::find_if(owned.begin(), owned.end(), [&](const auto& u) { return u.get() == &o; });
    if (it != owned.end()) owned.erase(it);
}

std::array<ComponentList*, ComponentList::count> Engine::lists() {
    return {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_};
}

void Engine::unlist(Component& c) {
    for (ComponentList* list : lists()) list->remove(c);
}

Engine::PhaseCounts Engine::phaseCounts() {
    compactComponents();
    return {components_.size(), fixedUpdaters_.size(), updaters_.size(), lateUpdaters_.size()};
}

void Engine::destroyEveryObject(Scene& scene) {
    // Objects already waiting for their destruction go too: rootObjects() leaves
    // them out, and the scene would free them with their components still listed.
    // Refs: an object's onDestroy may take other roots with it.
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : scene.objects_)
        if (o && !o->transform().parent()) roots.emplace_back(o.get());
    for (const Ref<GameObject>& o : roots)
        if (GameObject* alive = o.get()) destroyNow(*alive);
}

void Engine::compactComponents() {
    // Compacting moves entries to lower indexes, which would make a loop in progress skip
    // components. Loops can nest, hence a counter.
    if (listLoops_ > 0) return;
    for (ComponentList* list : lists()) list->compact();
}

// ---- scenes ------------------------------------------------------------------------

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    sceneRegistry_[buildIndex] = {std::move(name), std::move(builder)};
}

bool Engine::hasScene(int buildIndex) const {
    return sceneRegistry_.count(buildIndex) > 0;
}

int Engine::sceneIndexByName(std::string_view name) const {
    for (const auto& [index, entry] : sceneRegistry_)
        if (entry.name == name) return index;
    return -1;
}

std::unique_ptr<Scene> Engine::buildScene(int buildIndex) {
    const SceneEntry& entry = sceneRegistry_.at(buildIndex);
    auto scene = std::make_unique<Scene>(*this, buildIndex, entry.name);
    // While a builder runs, targetScene() gives this scene, so instantiate() without a parent
    // fills it. The old value is put back for builds within builds.
    Scene* outer = building_;
    building_ = scene.get();
    if (entry.builder) entry.builder(*scene);
    building_ = outer;
    return scene;
}

// The next scene is already built, but its components have had no callbacks yet. The old scene is
// destroyed before active_ changes, so its onDestroy() code still sees it as active, while awake()
// code in the new scene sees the new one.
void Engine::swapInScene(std::unique_ptr<Scene> next) {
    if (active_) {
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onSceneUnloading(*active_);
        destroyEveryObject(*active_);
        compactComponents();
        // Destroys that were pending in the old scene are moot now.
        std::erase_if(destroyQueue_, [](const PendingDestroy& p) { return p.token.expired(); });
    }
    active_ = std::move(next);
    activateScene(*active_);
}

void Engine::activateScene(Scene& scene) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onSceneActivated(scene);
    scene.activated_ = true;
    runBatched([&] {
        for (GameObject* o : scene.objects())
            if (o->activeInHierarchy())
                for (auto& c : o->components_) awaitingAwake_.push_back(c.get());
    });
}

void Engine::loadScene(int buildIndex) {
    if (!hasScene(buildIndex)) {
        log::error("SceneManager", "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Swapping scenes frees objects, so a call from within a frame, batch or sequence is put off
    // to the next activatePendingScene(). Only one index is kept: a later call replaces an earlier
    // one. Before the first frame the swap happens at once.
    if (time_.frameCount > 0 && (batchDepth_ > 0 || runningTask_ || inFrame())) {
        pendingImmediateLoad_ = buildIndex;
        return;
    }
    swapInScene(buildScene(buildIndex));
}

void Engine::loadScene(std::string_view name) {
    int index = sceneIndexByName(name);
    if (index < 0) {
        log::error("SceneManager", "no scene named \"" + std::string(name) + "\"");
        return;
    }
    loadScene(index);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    op->index_ = buildIndex;
    if (!hasScene(buildIndex)) {
        log::error("SceneManager", "no scene with build index " + std::to_string(buildIndex));
        return op;  // never completes, as with an unknown scene nothing can be shown
    }
    loads_.push_back({op, nullptr});
    return op;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
    int index = sceneIndexByName(name);
    if (index < 0) {
        log::error("SceneManager", "no scene named \"" + std::string(name) + "\"");
        auto op = std::make_shared<AsyncLoad>();
        return op;
    }
    return loadSceneAsync(index);
}

// Looks at an immediate request before the queue. An async load takes at least two frames: the
// first builds the scene and sets progress to 0.9, a later one swaps it in once allow_ is set.
// Only the front entry is considered, so a held load keeps those behind it waiting.
void Engine::activatePendingScene() {
    if (pendingImmediateLoad_) {
        int index = *pendingImmediateLoad_;
        pendingImmediateLoad_.reset();
        loads_.clear();
        swapInScene(buildScene(index));
        return;
    }
    if (loads_.empty()) return;
    PendingLoad& load = loads_.front();
    if (!load.op->built_) {
        load.staged = buildScene(load.op->index_);
        load.op->built_ = true;
        load.op->progress_ = 0.9f;
        return;
    }
    if (!load.op->allow_) return;
    // Taken out of the queue before the swap, because callbacks run by swapInScene() may queue
    // loads of their own.
    std::unique_ptr<Scene> next = std::move(load.staged);
    std::shared_ptr<AsyncLoad> op = load.op;
    loads_.erase(loads_.begin());
    swapInScene(std::move(next));
    op->progress_ = 1.0f;
    op->done_ = true;
}

Scene& Engine::targetScene() {
    if (building_) return *building_;
    if (active_) return *active_;
    return *persistent_;
}

// Moves the whole tree, from the root of the given object down, into the scene that swapInScene()
// leaves alone. Only ownership changes hands: object addresses, transform links and list slots
// stay, and no enable or disable callback is sent.
void Engine::keepAcrossLoads(GameObject& object) {
    GameObject& root = object.root();
    Scene& from = root.scene();
    if (&from == persistent_.get()) return;
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        subtree.push_back(&g);
        for (Transform* c : g.transform().children()) collect(c->gameObject());
    };
    collect(root);
    for (GameObject* g : subtree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const auto& u) { return u.get() == g; });
        if (it == from.objects_.end()) continue;
        persistent_->objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        g->scene_ = persistent_.get();
    }
}

// ---- finding -----------------------------------------------------------------------

std::vector<GameObject*> Engine::liveObjects() const {
    // Objects of the active scene come before the persistent ones, so find() and findWithTag()
    // prefer them when both match. A scene still being built is not searched.
    std::vector<GameObject*> out;
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (const auto& o : s->objects_)
            if (o && !o->destroyRequested_) out.push_back(o.get());
    }
    return out;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (GameObject* o : liveObjects())
        if (o->activeInHierarchy() && o->compareTag(tag)) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : liveObjects())
        if (o->activeInHierarchy() && o->compareTag(tag)) out.push_back(o);
    return out;
}

GameObject* Engine::find(std::string_view name) const {
    for (GameObject* o : liveObjects())
        if (o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

// ---- templates ---------------------------------------------------------------------

void Engine::addTemplate(std::string name, Factory factory) {
    templates_[std::move(name)] = std::move(factory);
}

bool Engine::hasTemplate(std::string_view name) const {
    return templates_.count(name) > 0;
}

namespace {

void placeCopy(GameObject& copy, GameObject* parent, Vec3 position, Quat rotation) {
    // The parent goes first, since position and rotation are world values. Under an unrotated,
    // unscaled parent at x = 10, a position of x = 12 gives a local x of 2.
    if (parent) copy.setParent(parent, false);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
}

}  // namespace

GameObject* Engine::instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                                GameObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        log::error("Resources", "no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    Factory factory = it->second;  // the factory may register templates itself
    Scene& scene = parent ? parent->scene() : targetScene();
    GameObject* copy = nullptr;
    runBatched([&] {
        copy = &scene.create(std::string(templateName) + "(Clone)");
        copy->templateName_ = std::string(templateName);
        placeCopy(*copy, parent, position, rotation);
        factory(*copy);
    });
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                GameObject* parent) {
    Factory factory;
    if (auto it = templateObjects_.find(&original); it != templateObjects_.end())
        factory = it->second;
    else if (auto t = templates_.find(original.templateName_); t != templates_.end())
        factory = t->second;
    if (!factory) {
        log::error("Resources", "cannot copy " + original.name() + ": not made from a template");
        return nullptr;
    }
    Scene& scene = parent ? parent->scene() : targetScene();
    GameObject* copy = nullptr;
    runBatched([&] {
        copy = &scene.create(original.name() + "(Clone)");
        copy->templateName_ = original.templateName_;
        copy->tag_ = original.tag_;
        copy->layer_ = original.layer_;
        placeCopy(*copy, parent, position, rotation);
        copy->transform().setLocalScale(original.transform().localScale());
        factory(*copy);
        // Still inside the batch: the copy of an inactive object is inactive again before its
        // awake() is delivered, so it sleeps until activated.
        copy->setActive(original.activeSelf());
    });
    // Recording the factory lets the copy be copied in turn.
    templateObjects_[copy] = factory;
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation(),
                       original.parent());
}

GameObject& Engine::makeTemplateObject(Scene& scene, std::string name, Factory factory,
                                       GameObject* parent) {
    GameObject* made = nullptr;
    runBatched([&] {
        made = &scene.create(std::move(name), parent);
        factory(*made);
    });
    templateObjects_[made] = std::move(factory);
    return *made;
}

}  // namespace ob
