#pragma once
// The 2D physics world (metres, seconds, degrees at the surface). One instance, created and joined
// to the frame loop on first use. Each fixed step: bodies that the game moves (held, kinematic,
// static, teleported) take their nodes' poses, the world steps, moving bodies write their poses
// back to their nodes, and then the gathered contacts are delivered as OnTriggerEnter2D / Exit2D
// and OnCollisionEnter2D / Exit2D to every active component of the nodes involved.
//
// Who meets whom: two standing colliders (no body, or a Static one) never do; a solid kinematic
// body meets only dynamic ones; triggers meet everything else their layers allow. Contacts that
// code ends between steps (a node hidden for the pool, a collider turned off) are told at the next
// delivery; a contact whose other side was destroyed by then is not told, having no one to name.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Joint;
class b2Fixture;

namespace kelvo {

class Collider2D;
class ContactRecorder;
class HingeJoint2D;
class LayerContactFilter;
class Node;
class Rigidbody2D;
class StepCast;

class Physics2D final : public EngineSystem {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kDefaultGravityY = -9.81f;

    /// The physics system; joins the engine (order 0) the first time it is asked for.
    static Physics2D& Get();

    /// World gravity, units per second squared; default (0, -9.81).
    static Vec2 GetGravity();
    static void SetGravity(Vec2 gravity);

    /// Lets layers a and b (0..31) touch, or keeps them apart: no contact, no report.
    static void SetLayerCollision(int a, int b, bool collide);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        SetLayerCollision(a, b, !ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b);
    static const LayerCollisionMatrix& GetLayerCollisionMatrix();
    /// Replaces the layer matrix from content (see LayerCollisionMatrix.h for the form); bad
    /// entries log an error naming `source` and are skipped. False if anything was wrong.
    static bool LoadLayerCollisionMatrix(const nlohmann::json& content, const std::string& source);
    /// Same, from a JSON file; an unreadable or broken file logs an error and keeps the matrix.
    static bool LoadLayerCollisionMatrixFile(const std::string& path);

    /// First collider on a layer of `layerMask` that overlaps the circle (triggers included);
    /// nullptr if none. Moves bodies to their nodes first. Valid this frame only.
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    /// Every such collider, each once, in the order the world finds them.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     uint32_t layerMask = kAllLayers);
    /// Closest collider hit by the ray (triggers included); `distance` in units.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e4f,
                                uint32_t layerMask = kAllLayers);
    /// Raycast against the world as it stands, skipping the bring-up-to-date: for many casts in
    /// a row after one SyncTransforms (shapes moved by code since then are where they were).
    static RaycastHit2D RaycastAsSynced(Vec2 origin, Vec2 direction, float distance = 1e4f,
                                        uint32_t layerMask = kAllLayers);
    /// Brings bodies and shapes up to date with nodes moved and fields edited since the last step.
    static void SyncTransforms();
    /// Runs `cast` in the coming physics step, against the world brought up to date once for
    /// every cast of the step (see StepCast). Skipped if `owner` is gone or off by then.
    static void QueueStepCast(Component& owner, StepCast& cast);

    /// Solver passes per step (higher: stiffer ragdolls, more cost).
    int velocityIterations = 8;
    int positionIterations = 3;

    void PhysicsStep(float dt) override;
    void AfterPhysicsStep() override;
    void OnReset() override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class ContactRecorder;
    friend class LayerContactFilter;
    class WorldListener;

    Physics2D();
    ~Physics2D() override;

    b2World& World();
    b2Body* Ground();
    /// The Rigidbody2D that carries colliders of `node`: on it or its nearest parent with one.
    Rigidbody2D* FindBody(const Node* node) const;
    void SyncAll();
    /// Runs the casts queued for this step; then brings up to date the bodies they moved, or
    /// everything when one of them did more than move its own node.
    void RunStepCasts();
    /// A collider moved its shapes on `body`; the body's bounds are refreshed once at the end of
    /// the bring-up-to-date.
    void NoteReshaped(b2Body* body);
    void RefreshReshapedBodies();
    void SweepTriggers(Rigidbody2D* rb);
    void WriteBack();

    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(HingeJoint2D* j);
    void Unregister(HingeJoint2D* j);
    /// Takes every collider off a body that is going away.
    void DetachColliders(b2Body* body);
    void DestroyBody(b2Body* body);
    void ForgetJoint(b2Joint* joint);
    void ForgetFixture(b2Fixture* fixture);

    std::unique_ptr<ContactRecorder> contacts_;
    std::unique_ptr<LayerContactFilter> filter_;
    std::unique_ptr<WorldListener> listener_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    LayerCollisionMatrix matrix_;
    Vec2 gravity_{0, kDefaultGravityY};
    std::vector<Handle<Rigidbody2D>> bodies_;
    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Handle<HingeJoint2D>> joints_;
    std::unordered_map<const Node*, Handle<Rigidbody2D>> bodyByNode_;
    // Changes whenever a body joins or leaves bodyByNode_: colliders keep the body they found
    // until then (or until the node tree changes).
    uint64_t bodiesVersion_ = 0;
    std::vector<b2Body*> reshaped_;
    // The world-matrix pass of the bring-up-to-date in progress (see Transform).
    uint64_t pass_ = 0;
    // Scratch of the step in flight: bodies that take part, raw pointers valid inside the step
    // only.
    std::vector<Rigidbody2D*> stepping_;
    struct QueuedCast {
        Handle<Component> owner;
        StepCast* cast = nullptr;
    };
    std::vector<QueuedCast> casts_;
    // Scratch of RunStepCasts: the casts being run, and their owners.
    std::vector<QueuedCast> runningCasts_;
    std::vector<Component*> castOwners_;
};

}  // namespace kelvo
