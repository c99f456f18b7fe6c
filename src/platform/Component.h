#pragma once
// Components: behaviour attached to nodes, with the lifecycle of common engines.
// Awake (first time the node is active) -> OnEnable -> Start (before the first Update) ->
// FixedUpdate / Update / LateUpdate -> OnDisable -> OnDestroy. Callbacks run in creation order.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace kelvo {

class Node;
class Transform;
class Collider2D;
struct Collision2D;

/// The per-frame phases a component (or its whole type) has been found to have no code for.
struct PhaseGaps {
    bool update = false;
    bool fixedUpdate = false;
    bool lateUpdate = false;
};

/// What the engine learns about one component type as the game runs; shared by every component
/// of that type.
struct ComponentTypeRecord {
    PhaseGaps gaps;
    /// Casts asked for so far: the target type's key and the offset to that part of the object
    /// (kNotA: the type is not one). Fixed per type, so each is worked out once.
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    std::vector<std::pair<const void*, std::ptrdiff_t>> casts;
};

/// One address per type, standing for it in ComponentTypeRecord::casts.
template <class T>
inline constexpr char kCastKey = 0;

class Component : public Object {
public:
    ~Component() override;
    /// The node this component sits on; valid for the component's whole life.
    Node* node = nullptr;
    Transform* transform = nullptr;

    bool Enabled() const { return enabled_; }
    /// Enables or disables updates; OnEnable/OnDisable follow when the node is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool HasAwoken() const { return awoken_; }

    template <class T> T* GetComponent() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    /// Cancels every pending routine of this component.
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine calls these on every component that overrides them. The base versions note
    // that this type has none, so the frame loop stops visiting it, and every other component
    // of its type (a hidden one too, which is never called), for that phase.
    virtual void Update() { NoteLacking(&PhaseGaps::update); }
    virtual void FixedUpdate() { NoteLacking(&PhaseGaps::fixedUpdate); }
    virtual void LateUpdate() { NoteLacking(&PhaseGaps::lateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Physics callbacks, delivered after the fixed step that found the contact.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    /// The game went to the background (true: minimised, hidden, a phone app sent away) or
    /// came back (false). Sent to active components by Engine::SendApplicationPause.
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}
    /// The game's window gained (true) or lost (false) the focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    /// Name of the registered type (templates set it); empty for components built in code.
    std::string typeName;

    /// The component as a T (a subclass or another base of its type), or nullptr: what
    /// dynamic_cast gives, remembered per type since the frame loop asks the same many times.
    template <class T>
    T* As() {
        if (!typeRecord_) return dynamic_cast<T*>(this);
        for (const auto& [key, offset] : typeRecord_->casts)
            if (key == &kCastKey<T>)
                return offset == ComponentTypeRecord::kNotA ? nullptr : At<T>(offset);
        T* cast = dynamic_cast<T*>(this);
        typeRecord_->casts.emplace_back(
            &kCastKey<T>, cast ? reinterpret_cast<const char*>(cast) -
                                     reinterpret_cast<const char*>(this)
                               : ComponentTypeRecord::kNotA);
        return cast;
    }

private:
    friend class Node;
    friend class Engine;
    void RunAwake();
    void RunEnable();
    void RunDisable();
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    template <class T>
    T* At(std::ptrdiff_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
    }
    void NoteLacking(bool PhaseGaps::*phase) {
        ownGaps_.*phase = true;
        if (typeRecord_) typeRecord_->gaps.*phase = true;
    }
    bool Lacks(bool PhaseGaps::*phase) const {
        return ownGaps_.*phase || (typeRecord_ && typeRecord_->gaps.*phase);
    }
    PhaseGaps ownGaps_;  // what this one component has shown, with or without a type record
    ComponentTypeRecord* typeRecord_ = nullptr;  // set when the engine registers the component
    bool destroyCalled_ = false;
};

}  // namespace kelvo

#include "platform/Node.h"

namespace kelvo {
template <class T>
T* Component::GetComponent() const {
    return node->GetComponent<T>();
}
}  // namespace kelvo
