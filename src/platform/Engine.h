#pragma once
// The engine: owns the scenes, the component list, the routine scheduler and the frame loop.
//
// One frame: read input; run the fixed steps that are due (FixedUpdate, physics step, contact
// callbacks); Start for new components; Update; resume due routines; tweens; LateUpdate; draw;
// end-of-frame routines; deferred destroys (and scene switches).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace kelvo {

/// A part of the engine that joins the frame loop (physics, tweens, drawing...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Inside each fixed step, after FixedUpdate.
    virtual void PhysicsStep(float /*dt*/) {}
    /// After each fixed step: deliver gathered contacts.
    virtual void AfterPhysicsStep() {}
    /// Before Update, after the fixed steps: keep nodes and bodies in step.
    virtual void BeforeUpdate() {}
    /// The tween phase.
    virtual void Animate(float /*dt*/, float /*unscaledDt*/) {}
    /// The draw phase (only when a frame is rendered).
    virtual void Draw() {}
    /// Before a scene's nodes are destroyed by a scene switch.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    /// Engine reset (tests): drop every reference to scene objects.
    virtual void OnReset() {}
    /// The game went to the background (true) or came back (false); runs before the components
    /// hear of it.
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}
};

/// Holds the program's loop until a frame may run. While one is installed the loop runs fixed
/// 1/60 s frames, each only when `MayRunFrame` says yes (an online duel waits for the other
/// side's touches); otherwise it keeps the window and the network answering and runs none.
class FrameGate {
public:
    virtual ~FrameGate() = default;
    virtual bool MayRunFrame() = 0;
    /// Right before the frame that was allowed runs (the touches for it are delivered here).
    virtual void BeforeFrame() {}
};

class Engine {
public:
    static Engine& Get();
    /// Drops every scene, routine and system state and clears the clock: a fresh engine for a test.
    static void Reset();

    /// Runs one frame of `unscaledDt` seconds (clamped to Time::maximumDeltaTime).
    void Frame(float unscaledDt, bool render);

    RoutineScheduler& Routines() { return routines_; }
    Scene* ActiveScene() const { return active_.get(); }
    Scene* PersistentScene() const { return persistent_.get(); }

    /// Adds a system; lower order runs first in every phase.
    void AddSystem(EngineSystem* system, int order = 0);
    void RemoveSystem(EngineSystem* system);
    template <class T> T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.system)) return t;
        return nullptr;
    }

    void RequestDestroy(Object* object);
    void DestroyAfter(Object* object, float seconds);
    /// Every live component of type T, in creation order.
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const;
    template <class T> T* FindFirst(bool includeInactive = false) const;
    size_t ComponentCount() const { return components_.size(); }

    /// The scene new root nodes go to: the one being built by a scene load, else the active one.
    Scene* BuildTarget() const { return building_ ? building_ : active_.get(); }

    /// Hook run when the input phase starts (the window polls SDL here).
    std::function<void()> pollInput;
    /// Starts the game clock again from zero, the fixed steps' phase with it (real time runs
    /// on): two copies of the game that do so at the same frame step alike from there.
    void RestartGameClock();
    /// The gate of the running online match, or null (set and cleared by its owner).
    FrameGate* frameGate = nullptr;
    /// Most frames a second a window draws (the start-up sets 60); 0 or less: as the display
    /// paces it. Headless runs ignore it.
    int targetFrameRate = 0;

    // The application's lifecycle. The window feeds these from minimise/hide/restore and the
    // phone's background/foreground events; tests and headless runs call them directly.
    /// The game goes to the background (true) or returns (false): cancels every touch, tells the
    /// systems (sound is held), then every active component's OnApplicationPause. A repeat of
    /// the state already in force sends nothing, so a minimise that also hides is one pause.
    void SendApplicationPause(bool pauseStatus);
    /// The game's window gained (true) or lost (false) the keyboard focus: a loss cancels every
    /// touch; then every active component's OnApplicationFocus. Repeats send nothing.
    void SendApplicationFocus(bool hasFocus);
    /// In the background since the last SendApplicationPause(true).
    bool IsApplicationPaused() const { return applicationPaused_; }
    bool HasApplicationFocus() const { return applicationFocused_; }

private:
    friend class Node;
    friend class Component;
    friend class SceneManager;
    Engine();
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void RunFixedSteps();
    void RunStarts();
    void FlushDestroys();
    void DestroyNow(Object* object);
    void DestroyNodeTree(Node* node);
    void SwitchScenes();
    void CompactComponents();
    /// Runs one per-frame phase (`call` on each started, live, active and enabled component of
    /// `list`), then drops from `list` the components that have no code for it.
    template <class Call, class Lacks>
    void RunPhase(std::vector<Handle<Component>>& list, Call call, Lacks lacks);
    /// Calls `f` on every system in order. A system may join (the object pool does on its first
    /// use, which can be inside a button's click) or leave while a phase runs: the walk goes
    /// over the systems as they were when it began, skipping any that left since.
    template <class F> void ForEachSystem(F&& f);
    /// Calls `f` on every live, active and enabled component, over the list as it was when the
    /// walk began (a callback may create or destroy components).
    template <class F> void ForEachActiveComponent(F&& f);

    struct SystemEntry {
        EngineSystem* system;
        int order;
    };
    std::vector<SystemEntry> systems_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Handle<Component>> components_;
    /// The components each per-frame phase still visits, in creation order: every component
    /// joins all three and leaves a phase once it shows it has no code for it (or is gone).
    std::vector<Handle<Component>> updaters_, fixedUpdaters_, lateUpdaters_;
    /// What is learned of each component type: kept for the program's life, as types do not
    /// change.
    std::unordered_map<std::type_index, ComponentTypeRecord> typeRecords_;
    size_t deadComponents_ = 0;
    std::vector<Handle<Component>> startQueue_;
    std::vector<HandleId> destroyQueue_;
    struct TimedDestroy {
        HandleId id;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0;
    bool applicationPaused_ = false;
    bool applicationFocused_ = true;

    // Scene loading.
    struct PendingLoad {
        int index;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;
        bool async;
    };
    std::vector<PendingLoad> pendingLoads_;
    Scene* building_ = nullptr;
    std::vector<std::pair<std::string, std::function<void(Scene&)>>> sceneRegistry_;
};

template <class T>
std::vector<T*> Engine::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& h : components_) {
        Component* c = h.Get();
        if (!c || c->IsDestroyRequested()) continue;
        if (!includeInactive && !c->IsActiveAndEnabled()) continue;
        if (auto* t = c->template As<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* Engine::FindFirst(bool includeInactive) const {
    for (auto& h : components_) {
        Component* c = h.Get();
        if (!c || c->IsDestroyRequested()) continue;
        if (!includeInactive && !c->IsActiveAndEnabled()) continue;
        if (auto* t = c->template As<T>()) return t;
    }
    return nullptr;
}

/// The single-instance rule: the first copy becomes T::instance; a later copy destroys its own
/// node and returns false. Call from Awake; clear with ReleaseSingleInstance in OnDestroy.
template <class T>
bool ClaimSingleInstance(T* self) {
    if (T::instance && T::instance != self) {
        Destroy(self->node);
        return false;
    }
    T::instance = self;
    return true;
}

template <class T>
void ReleaseSingleInstance(T* self) {
    if (T::instance == self) T::instance = nullptr;
}

}  // namespace kelvo
