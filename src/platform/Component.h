#pragma once
// Components: behaviour attached to nodes, with the lifecycle of common engines.
// Awake (first time the node is active) -> OnEnable -> Start (before the first Update) ->
// FixedUpdate / Update / LateUpdate -> OnDisable -> OnDestroy. Callbacks run in creation order.
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace kelvo {

class Node;
class Transform;
class Collider2D;
struct Collision2D;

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

    /// Name of the registered type (templates set it); empty for components built in code.
    std::string typeName;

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
    /// The per-frame phases a type has no code for, as learned so far.
    struct PhaseGaps {
        bool update = false;
        bool fixedUpdate = false;
        bool lateUpdate = false;
    };
    void NoteLacking(bool PhaseGaps::*phase) {
        ownGaps_.*phase = true;
        if (typeGaps_) typeGaps_->*phase = true;
    }
    bool Lacks(bool PhaseGaps::*phase) const {
        return ownGaps_.*phase || (typeGaps_ && typeGaps_->*phase);
    }
    PhaseGaps ownGaps_;
    PhaseGaps* typeGaps_ = nullptr;  // shared by every component of the same type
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
