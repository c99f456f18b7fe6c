#pragma once
// Gathers the world's contact begin/end events while it steps and hands them to the game after
// the step. Contacts are counted per collider pair (a collider can be several convex pieces), so
// a pair enters once and exits once. Records hold handles: either side may be gone by delivery.
#include <box2d/box2d.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

class Collider2D;
class Component;

class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// While a rebuild is in progress, contacts that end are our own doing (new shapes, a new
    /// body kind): the pair waits for the next step to show whether it still touches.
    void BeginRebuild() { ++rebuildDepth_; }
    void EndRebuild() { --rebuildDepth_; }
    /// Called when a step starts.
    void BeginStep() { enteredThisStep_.clear(); }
    /// After a step: suspended pairs that did not touch again exit now.
    void SettleSuspended();
    /// A trigger crossed `other` within one step without resting inside it: enter, then exit.
    void RecordCrossing(Collider2D* trigger, Collider2D* other);
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    bool EnteredThisStep(const Collider2D* a, const Collider2D* b) const;
    /// Hands every gathered event to the components of both sides.
    void Deliver();
    void Clear();

private:
    struct PairKey {
        HandleId a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const;
    };
    struct PairState {
        int count = 0;
        bool trigger = false;
        bool suspended = false;
    };
    struct Event {
        bool enter = true;
        bool trigger = false;
        Handle<Collider2D> a, b;
        Vec2 point, normal;     // normal points from a to b
        Vec2 relativeVelocity;  // b's velocity minus a's at the point
    };

    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);
    void DeliverEvent(const Event& e);
    /// Calls `send` on every active component of the collider's node and of its body's node.
    template <class Send>
    void SendToSide(Collider2D* self, Send send);

    std::unordered_map<PairKey, PairState, PairKeyHash> pairs_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
    std::vector<PairKey> enteredThisStep_;
    std::vector<Handle<Component>> receivers_;
    int rebuildDepth_ = 0;
    int suspendedCount_ = 0;
};

}  // namespace kelvo
