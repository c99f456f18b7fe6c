/*
 * Turns Box2D's per-fixture contact callbacks into enter and exit events per collider pair, then
 * sends them to components. BeginContact and EndContact keep a count for each pair in pairs_ and
 * queue events while Box2D is working; Deliver empties that queue later, when callbacks may change
 * the scene. A pair that loses its last contact during a rebuild is kept as suspended: a new
 * BeginContact revives it quietly, or SettleSuspended turns it into an exit. BeginStep has to come
 * before the step and SettleSuspended after it, or rebuilt pairs would exit too early.
 */
#include "platform/physics/ContactRecorder.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelvo {
namespace {

// Orders handles by index, then by generation, so KeyOf gives the same key whichever collider
// Box2D names first.
bool Less(HandleId x, HandleId y) {
    return x.index < y.index || (x.index == y.index && x.generation < y.generation);
}

// How many rounds of events a delivery runs: callbacks that end contacts (hiding a node, turning
// a collider off) are told in the same delivery, but a callback loop cannot stall the frame.
constexpr int kDeliveryRounds = 4;

}  // namespace

// The two halves get different multipliers so that index and generation bits spread differently. A
// collision only slows the lookup, since PairKey compares in full.
size_t ContactRecorder::PairKeyHash::operator()(const PairKey& k) const {
    uint64_t x = (uint64_t(k.a.index) << 32 | k.a.generation) * 0x9E3779B97F4A7C15ull;
    uint64_t y = (uint64_t(k.b.index) << 32 | k.b.generation) * 0xC2B2AE3D27D4EB4Full;
    return size_t(x ^ (y >> 1));
}

ContactRecorder::PairKey ContactRecorder::KeyOf(const Collider2D* a, const Collider2D* b) {
    HandleId x = a->GetHandleId(), y = b->GetHandleId();
    return Less(x, y) ? PairKey{x, y} : PairKey{y, x};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    // Fixtures without a collider are ignored, and so are two pieces of the same collider.
    if (!a || !b || a == b) return;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    PairState& s = pairs_[KeyOf(a, b)];
    // Only the step from 0 to 1 can enter. A collider of two pieces landing on a one-piece ground
    // may begin twice: the count goes to 1 and queues the enter, then to 2 and returns here.
    if (s.count++ > 0) return;
    if (s.suspended) {
        // The pair went on touching through our own rebuild: nothing to tell, unless it changed
        // from trigger to solid or back.
        s.suspended = false;
        --suspendedCount_;
        if (s.trigger == trigger) return;
        // The kind changed during the rebuild, so the old kind exits first and the code below then
        // enters the new one. Listeners thus see matched enter and exit calls of each kind.
        events_.push_back({false, s.trigger, a, b, {}, {}, {}});
    }
    s.trigger = trigger;

    Event e{true, trigger, a, b, {}, {}, {}};
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    // Box2D computes no manifold points for sensors, so a trigger's point is the midpoint between
    // the two body origins and its normal stays zero.
    if (trigger) {
        e.point = (FromB2(ba->GetPosition()) + FromB2(bb->GetPosition())) * 0.5f;
    } else {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // A 2D manifold has at most two points; a flat landing gives both, and their average is
        // reported.
        int n = contact->GetManifold()->pointCount;
        Vec2 p;
        for (int i = 0; i < n; ++i) p += FromB2(wm.points[i]);
        e.point =
            n > 0 ? p / float(n) : (FromB2(ba->GetPosition()) + FromB2(bb->GetPosition())) * 0.5f;
        e.normal = FromB2(wm.normal);
    }
    b2Vec2 wp = ToB2(e.point);
    // Sampled now, because by delivery the solver may already have changed both velocities.
    e.relativeVelocity =
        FromB2(bb->GetLinearVelocityFromWorldPoint(wp) - ba->GetLinearVelocityFromWorldPoint(wp));
    events_.push_back(e);
    enteredThisStep_.push_back(KeyOf(a, b));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    auto it = pairs_.find(KeyOf(a, b));
    // A suspended pair stays in the map with count 0, so the count must not be lowered below that.
    if (it == pairs_.end() || it->second.count <= 0) return;
    if (--it->second.count > 0) return;
    // The entry survives with its old trigger flag, which BeginContact later compares with the new
    // one. No exit is queued yet.
    if (rebuildDepth_ > 0) {
        if (!it->second.suspended) {
            it->second.suspended = true;
            ++suspendedCount_;
        }
        return;
    }
    events_.push_back({false, it->second.trigger, a, b, {}, {}, {}});
    pairs_.erase(it);
}

void ContactRecorder::SettleSuspended() {
    if (suspendedCount_ == 0) return;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.suspended && it->second.count == 0) {
            // The colliders are known only by the ids in the key here, so the sides come in key
            // order. That does no harm, as an exit carries no normal or velocity.
            events_.push_back({false,
                               it->second.trigger,
                               Handle<Collider2D>(it->first.a),
                               Handle<Collider2D>(it->first.b),
                               {},
                               {},
                               {}});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    suspendedCount_ = 0;
}

// Leaves pairs_ alone, so IsTouching does not change, while EnteredThisStep does report the pair.
// Both events are queued together, in the order they will be delivered.
void ContactRecorder::RecordCrossing(Collider2D* trigger, Collider2D* other) {
    enteredThisStep_.push_back(KeyOf(trigger, other));
    Vec2 p = (trigger->GetBounds().center + other->GetBounds().center) * 0.5f;
    events_.push_back({true, true, trigger, other, p, {}, {}});
    events_.push_back({false, true, trigger, other, {}, {}, {}});
}

bool ContactRecorder::IsTouching(const Collider2D* a, const Collider2D* b) const {
    auto it = pairs_.find(KeyOf(a, b));
    // A suspended pair still counts as touching, so a rebuild does not look like a separation to
    // callers.
    return it != pairs_.end() && (it->second.count > 0 || it->second.suspended);
}

bool ContactRecorder::EnteredThisStep(const Collider2D* a, const Collider2D* b) const {
    PairKey k = KeyOf(a, b);
    return std::find(enteredThisStep_.begin(), enteredThisStep_.end(), k) != enteredThisStep_.end();
}

// Drops everything without queueing exits, so pairs that were touching end silently.
void ContactRecorder::Clear() {
    pairs_.clear();
    events_.clear();
    delivering_.clear();
    enteredThisStep_.clear();
    receivers_.clear();
    rebuildDepth_ = 0;
    suspendedCount_ = 0;
}

void ContactRecorder::Deliver() {
    for (int round = 0; round < kDeliveryRounds && !events_.empty(); ++round) {
        // Swapping lets callbacks queue new events into events_ while this batch is being walked.
        // What is still queued after the last round waits for the next Deliver.
        delivering_.swap(events_);
        events_.clear();
        for (size_t i = 0; i < delivering_.size(); ++i) DeliverEvent(delivering_[i]);
        delivering_.clear();
    }
}

template <class Send>
void ContactRecorder::SendToSide(Collider2D* self, Send send) {
    Node* own = self->node;
    Rigidbody2D* rb = self->attachedRigidbody();
    Node* bodyNode = rb ? rb->node : nullptr;
    // Handles first: a callback may add components, destroy nodes or turn things off.
    size_t first = receivers_.size();
    for (auto& c : own->Components()) receivers_.emplace_back(c.get());
    // A collider on the body's own node must not list that node twice, or its components would
    // hear each event twice.
    if (bodyNode && bodyNode != own)
        for (auto& c : bodyNode->Components()) receivers_.emplace_back(c.get());
    size_t last = receivers_.size();
    for (size_t i = first; i < last; ++i) {
        Component* c = receivers_[i].Get();
        // Checked right before each call, since an earlier receiver may have destroyed or disabled
        // this one.
        if (c && !c->IsDestroyRequested() && c->IsActiveAndEnabled()) send(c);
    }
    receivers_.resize(first);
}

void ContactRecorder::DeliverEvent(const Event& e) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) return;  // one side is gone: there is nobody to name as the other
    if (e.trigger) {
        if (e.enter) {
            SendToSide(a, [&](Component* c) { c->OnTriggerEnter2D(b); });
            // The first side's callbacks may have destroyed either collider, so both handles are
            // resolved again before the second side is told.
            if ((a = e.a.Get()) && (b = e.b.Get()))
                SendToSide(b, [&](Component* c) { c->OnTriggerEnter2D(a); });
        } else {
            SendToSide(a, [&](Component* c) { c->OnTriggerExit2D(b); });
            if ((a = e.a.Get()) && (b = e.b.Get()))
                SendToSide(b, [&](Component* c) { c->OnTriggerExit2D(a); });
        }
        return;
    }
    // The stored normal runs from a to b and the velocity is b's minus a's, so each side needs its
    // own signs. If a falls at (0,-5) onto a resting b, the event holds normal (0,-1) and velocity
    // (0,5): a receives (0,1) and (0,5), b receives (0,-1) and (0,-5).
    Collision2D toA{b,         b->attachedRigidbody(), a, a->attachedRigidbody(), e.point,
                    -e.normal, e.relativeVelocity};
    Collision2D toB{a,        toA.otherRigidbody, b, toA.rigidbody, e.point,
                    e.normal, -e.relativeVelocity};
    if (e.enter) {
        SendToSide(a, [&](Component* c) { c->OnCollisionEnter2D(toA); });
        if (e.a.IsValid() && e.b.IsValid())
            SendToSide(b, [&](Component* c) { c->OnCollisionEnter2D(toB); });
    } else {
        SendToSide(a, [&](Component* c) { c->OnCollisionExit2D(toA); });
        if (e.a.IsValid() && e.b.IsValid())
            SendToSide(b, [&](Component* c) { c->OnCollisionExit2D(toB); });
    }
}

}  // namespace kelvo
