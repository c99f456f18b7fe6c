/*
 * Drives the game one frame at a time, calling systems and components in a fixed order and
 * applying destroys and scene changes at the end. Components are listed by handle, so a list may
 * hold entries whose object is gone, and each walk resolves them afresh. A destroy request only
 * sets flags and queues an id; the callbacks and the delete follow when the queue is flushed.
 * Callbacks may create, destroy or queue more at nearly any point, which is why the walks use
 * snapshots, fixed counts or indexes.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/DeviceClock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/WorkerPool.h"

namespace kelvo {

Engine& Engine::Get() {
    // Never deleted: scene objects must not outlive the handle registry at exit.
    static Engine* engine = new Engine();
    return *engine;
}

Engine::Engine() {
    active_ = std::make_unique<Scene>("Empty", -1);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->live_ = true;
}

template <class F> void Engine::ForEachSystem(F&& f) {
    // This runs several times a frame: the snapshot lives on the stack unless there are many
    // systems.
    constexpr size_t kOnStack = 32;
    std::array<EngineSystem*, kOnStack> onStack;
    std::vector<EngineSystem*> onHeap;
    const size_t n = systems_.size();
    EngineSystem** walk = onStack.data();
    if (n > kOnStack) {
        onHeap.resize(n);
        walk = onHeap.data();
    }
    for (size_t i = 0; i < n; ++i) walk[i] = systems_[i].system;
    for (EngineSystem* system : std::span(walk, n)) {
        // Compares addresses only, so a system that left during the walk is skipped without being
        // dereferenced.
        const bool stillThere = std::any_of(systems_.begin(), systems_.end(),
                                            [&](const SystemEntry& s) { return s.system == system; });
        if (stillThere) f(*system);
    }
}

// Systems let go first, then the scenes come down while component callbacks can still run, and
// only then are the queues and lists emptied, along with whatever those callbacks added.
// Registered systems, scene builders and type records stay; the persistent scene is emptied but
// kept.
void Engine::Reset() {
    Engine& e = Get();
    e.ForEachSystem([](EngineSystem& s) { s.OnReset(); });
    e.pendingLoads_.clear();
    e.building_ = nullptr;
    // Tear the scenes down with their callbacks so single instances let go of themselves.
    for (Scene* s : {e.active_.get(), e.persistent_.get()}) {
        e.ForEachSystem([&](EngineSystem& sys) { sys.OnSceneUnloading(*s); });
        while (!s->roots_.empty()) e.DestroyNodeTree(s->roots_.back().get());
    }
    e.destroyQueue_.clear();
    e.timedDestroys_.clear();
    e.routines_.Clear();
    e.components_.clear();
    e.updaters_.clear();
    e.fixedUpdaters_.clear();
    e.lateUpdaters_.clear();
    e.startQueue_.clear();
    e.deadComponents_ = 0;
    e.fixedAccumulator_ = 0;
    e.applicationPaused_ = false;
    e.applicationFocused_ = true;
    e.active_ = std::make_unique<Scene>("Empty", -1);
    e.active_->live_ = true;
    Time::Reset();
    Input::Reset();
    WorkerPool::Get().DropCompletions();
    DeviceClock::Reset();
    e.frameGate = nullptr;
}

template <class F> void Engine::ForEachActiveComponent(F&& f) {
    std::vector<Handle<Component>> walk = components_;
    // Each handle is resolved just before its call, as an earlier callback may have destroyed the
    // component. Start need not have run, only Awake.
    for (auto& h : walk) {
        Component* c = h.Get();
        if (c && c->awoken_ && !c->destroyRequested_ && c->IsActiveAndEnabled()) f(*c);
    }
}

void Engine::SendApplicationPause(bool pauseStatus) {
    if (pauseStatus == applicationPaused_) return;
    // Stored before anyone is told, so a callback that asks sees the new state and a nested repeat
    // returns at once.
    applicationPaused_ = pauseStatus;
    Log::Info(pauseStatus ? "the game went to the background"
                          : "the game is back from the background");
    // A finger held when the game was sent away is never lifted in it.
    if (pauseStatus) Input::CancelAll();
    ForEachSystem([&](EngineSystem& s) { s.OnApplicationPause(pauseStatus); });
    ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(pauseStatus); });
}

void Engine::SendApplicationFocus(bool hasFocus) {
    if (hasFocus == applicationFocused_) return;
    applicationFocused_ = hasFocus;
    // A drag cut off by another window must not stay held forever.
    if (!hasFocus) Input::CancelAll();
    ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::AddSystem(EngineSystem* system, int order) {
    // Adding a system again moves it to the new order instead of running it twice. The stable sort
    // keeps equal orders as they joined: a new 0 after A(0) and B(10) lands between them.
    RemoveSystem(system);
    systems_.push_back({system, order});
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& s) { return s.system == system; }),
                   systems_.end());
}

// Needs a fully constructed object: inside a base constructor typeid would name the base, and the
// component would get the wrong type record.
void Engine::RegisterComponent(Component* c) {
    // Node addresses stay put in an unordered_map, so components may keep a pointer to theirs.
    c->typeRecord_ = &typeRecords_[std::type_index(typeid(*c))];
    components_.emplace_back(c);
    updaters_.emplace_back(c);
    fixedUpdaters_.emplace_back(c);
    lateUpdaters_.emplace_back(c);
}

template <class Call, class Lacks>
void Engine::RunPhase(std::vector<Handle<Component>>& list, Call call, Lacks lacks) {
    // Components created during the phase wait for the next frame (they have not started).
    const size_t n = list.size();
    bool prune = false;
    // Goes by index because a call may append to the list and move its storage. If 5 entries gain
    // 2 during the walk, 5 are visited and the 2 stay at the end.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i].Get();
        if (!c) {
            prune = true;
            continue;
        }
        if (c->started_ && !c->destroyRequested_ && c->IsActiveAndEnabled()) {
            call(*c);
            c = list[i].Get();  // the call may have taken its own node down at once
        }
        // Asked after the call, so a gap recorded during it counts in this same pass. The erase
        // waits until the walk is over, as removing entries earlier would shift the indexes.
        prune = prune || !c || lacks(*c);
    }
    if (prune)
        std::erase_if(list, [&](const Handle<Component>& h) {
            const Component* c = h.Get();
            return !c || lacks(*c);
        });
}

void Engine::QueueStart(Component* c) { startQueue_.emplace_back(c); }

// The flag makes a second request do nothing. For a node, only its own id is queued, since
// DestroyNodeTree takes the subtree with it; descendants are flagged here, so later requests for
// them return early.
void Engine::RequestDestroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    if (auto* n = dynamic_cast<Node*>(object)) {
        // Everything under a destroyed node reads as going away from now on.
        std::vector<Node*> stack{n};
        while (!stack.empty()) {
            Node* cur = stack.back();
            stack.pop_back();
            cur->destroyRequested_ = true;
            for (auto& c : cur->components_) c->destroyRequested_ = true;
            for (auto& ch : cur->children_) stack.push_back(ch.get());
        }
    }
    // An id rather than a pointer: the object may already be gone with its parent when the queue
    // is flushed.
    destroyQueue_.push_back(object->GetHandleId());
}

void Engine::DestroyAfter(Object* object, float seconds) {
    if (!object) return;
    if (seconds <= 0) {
        RequestDestroy(object);
        return;
    }
    // The deadline is in game time, so it stretches with Time::timeScale: 2 s at a scale of 0.5
    // take 4 real seconds. Until then the object is not flagged.
    timedDestroys_.push_back({object->GetHandleId(), Time::time + seconds});
}

void Engine::Frame(float unscaledDt, bool render) {
    // Results of background work (web answers, database writes) join the game here, between
    // frames, so game code never sees another thread.
    WorkerPool::Get().DrainCompletions();
    // The true length of the frame, before the game clock cuts a hitch short.
    DeviceClock::OnFrame(unscaledDt);
    // With a maximum of 0.1, a 2 s hitch moves the game 0.1 s, while DeviceClock has counted the
    // full 2 s.
    float udt = std::clamp(unscaledDt, 0.0f, Time::maximumDeltaTime);
    ++Time::frameCount;
    Time::unscaledDeltaTime = udt;
    Time::unscaledTime += udt;
    Time::realtimeSinceStartup += udt;
    float dt = udt * Time::timeScale;
    Time::deltaTime = dt;
    Time::time += dt;
    // The first frame has no past to blend with. Later, an average of 0.02 and a dt of 0.01 give
    // 0.016 + 0.002 = 0.018.
    Time::smoothDeltaTime = Time::frameCount == 1 ? dt : Time::smoothDeltaTime * 0.8f + dt * 0.2f;

    if (pollInput) pollInput();
    Input::BeginFrame();

    RunFixedSteps();
    ForEachSystem([](EngineSystem& s) { s.BeforeUpdate(); });
    RunStarts();

    RunPhase(updaters_, [](Component& c) { c.Update(); },
             [](const Component& c) { return c.Lacks(&PhaseGaps::update); });
    routines_.ResumeDue();
    ForEachSystem([](EngineSystem& s) { s.Animate(Time::deltaTime, Time::unscaledDeltaTime); });
    RunPhase(lateUpdaters_, [](Component& c) { c.LateUpdate(); },
             [](const Component& c) { return c.Lacks(&PhaseGaps::lateUpdate); });
    if (render)
        ForEachSystem([](EngineSystem& s) { s.Draw(); });
    routines_.ResumeEndOfFrame();
    // Kept until after drawing, so objects destroyed during the frame stay in memory through its
    // phases. Compaction comes last, when no walk over components_ is under way.
    FlushDestroys();
    SwitchScenes();
    CompactComponents();
}

void Engine::RestartGameClock() {
    const double realTime = Time::realtimeSinceStartup;
    Time::Reset();
    Time::realtimeSinceStartup = realTime;
    // A leftover fraction would make the next fixed step fall due at a different frame in each
    // copy.
    fixedAccumulator_ = 0;
}

// Saves up frame time and spends it in whole steps. With a step of 0.02, a frame of 0.05 runs two
// and carries 0.01 over. Time::time and Time::deltaTime hold the step's values meanwhile and get
// the frame's back at the end.
void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    double frameTime = Time::time;
    float frameDt = Time::deltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair short of it.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        RunPhase(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); },
                 [](const Component& c) { return c.Lacks(&PhaseGaps::fixedUpdate); });
        ForEachSystem([](EngineSystem& s) { s.PhysicsStep(Time::fixedDeltaTime); });
        ForEachSystem([](EngineSystem& s) { s.AfterPhysicsStep(); });
        Time::inFixedStep = false;
    }
    if (steps == 8) fixedAccumulator_ = 0;  // a long hitch: drop the backlog rather than spiral
    Time::time = frameTime;
    Time::deltaTime = frameDt;
}

void Engine::RunStarts() {
    // The size is read on each turn, so components queued by a Start are started in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c || c->started_ || c->destroyRequested_ || !c->IsActiveAndEnabled() || !c->awoken_) continue;
        c->started_ = true;
        c->Start();
        // A component starting in the foreground hears so once, as it would from a phone at
        // launch; what keeps the first notice apart (the trusted clock) ignores it.
        if (!applicationPaused_ && c->IsActiveAndEnabled() && !c->destroyRequested_)
            c->OnApplicationPause(false);
    }
    // Skipped entries go too: a component that was inactive here gets its Start only if it is
    // queued again.
    startQueue_.clear();
}

void Engine::FlushDestroys() {
    if (!timedDestroys_.empty()) {
        for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
            if (Time::time + 1e-6 >= it->at) {
                // RequestDestroy runs no callbacks, so the iterator stays valid. An object that is
                // already gone just loses its entry.
                if (Object* o = ObjectRegistry::Lookup(it->id)) RequestDestroy(o);
                it = timedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Taking the queue away first lets callbacks append to an empty one without disturbing
        // this loop; the next turn handles what they added.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (HandleId id : queue)
            if (Object* o = ObjectRegistry::Lookup(id)) DestroyNow(o);
    }
}

// Works in passes over the whole subtree: gather, disable, OnDestroy, delete. No OnDestroy here
// runs until every component still alive has been through RunDisable. Parents come before children
// and later siblings first: A with children B and C gives A, C, B.
void Engine::DestroyNodeTree(Node* node) {
    // Callbacks first (the whole subtree), then one delete.
    std::vector<Node*> order;
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* cur = stack.back();
        stack.pop_back();
        order.push_back(cur);
        cur->destroyRequested_ = true;
        for (auto& ch : cur->children_) stack.push_back(ch.get());
    }
    std::vector<Handle<Component>> comps;
    for (Node* n : order)
        for (auto& c : n->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.Get()) c->RunDisable();
    for (auto& h : comps)
        if (Component* c = h.Get()) {
            c->destroyRequested_ = true;
            routines_.StopAll(c->GetHandleId());
            // A component that was not awoken gets no OnDestroy, and destroyCalled_ keeps it from
            // coming twice.
            if (c->awoken_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                c->OnDestroy();
            }
        }
    auto& list = node->parent_ ? node->parent_->children_ : node->scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == node) {
            // Moved out before the erase, so the list no longer holds the node when its destructor
            // runs.
            auto doomed = std::move(*it);
            list.erase(it);
            // Their handles in components_ are now stale; CompactComponents weighs this count.
            deadComponents_ += comps.size();
            doomed.reset();
            return;
        }
}

void Engine::DestroyNow(Object* object) {
    if (auto* n = dynamic_cast<Node*>(object)) {
        DestroyNodeTree(n);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c) return;
    c->RunDisable();
    routines_.StopAll(c->GetHandleId());
    if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
    }
    if (!ObjectRegistry::Lookup(c->GetHandleId())) return;
    auto& list = c->node->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            auto doomed = std::move(*it);
            list.erase(it);
            ++deadComponents_;
            return;
        }
}

// Finishes at most one load per call, from the front of the queue. A plain load is built and, if
// activation is allowed, swapped in at once; an async one is built in one call and activated in a
// later one. The persistent scene is left alone.
void Engine::SwitchScenes() {
    if (pendingLoads_.empty()) return;
    // A plain load replaces everything queued before it.
    for (size_t i = pendingLoads_.size(); i-- > 0;)
        if (!pendingLoads_[i].async) {
            // A queue of async A, plain B, async C becomes B, C.
            pendingLoads_.erase(pendingLoads_.begin(), pendingLoads_.begin() + long(i));
            break;
        }
    PendingLoad& load = pendingLoads_.front();
    if (!load.built) {
        load.built = std::make_unique<Scene>(sceneRegistry_[size_t(load.index)].first, load.index);
        // While this is set, BuildTarget sends new root nodes to the scene being built instead of
        // the active one.
        building_ = load.built.get();
        sceneRegistry_[size_t(load.index)].second(*load.built);
        building_ = nullptr;
        load.op->progress = 0.9f;
        if (load.async) return;  // activation comes in a later frame, when allowed
    }
    if (!load.op->allowSceneActivation) return;
    // Scene and operation are taken out first, as the erase below ends the life of what `load`
    // refers to.
    std::unique_ptr<Scene> next = std::move(load.built);
    auto op = load.op;
    pendingLoads_.erase(pendingLoads_.begin());

    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*active_); });
    while (!active_->roots_.empty()) DestroyNodeTree(active_->roots_.back().get());
    // Carries out destroys the old scene's callbacks asked for before the next scene becomes
    // active.
    FlushDestroys();
    active_ = std::move(next);
    active_->Activate();
    op->progress = 1;
    op->isDone = true;
    Log::Debug("scene \"", active_->Name(), "\" is active");
}

void Engine::CompactComponents() {
    // Waits for at least 256 dead entries that also make up half the list: 300 of 500 are swept,
    // 300 of 1000 are not. The sweep keeps the creation order that FindAll and FindFirst follow.
    if (deadComponents_ < 256 || deadComponents_ * 2 < components_.size()) return;
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](auto& h) { return !h.IsValid(); }),
                      components_.end());
    deadComponents_ = 0;
}

}  // namespace kelvo
