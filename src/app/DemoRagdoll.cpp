/*
 * Builds a jointed figure from ten bodies and lets it collapse when a finger touches it. Build
 * makes each part as a direct child of one root, frozen in place and hinged to its neighbour.
 * Update looks for a new touch on one of those parts and passes the point to Fall, which unfreezes
 * the bodies, pushes the torso and adds a puff of particles. The fallen flag makes this a one-way
 * change: a figure falls once and then ignores touches.
 */
#include "app/DemoRagdoll.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UiSystem.h"

namespace kelvo {
namespace {
constexpr float kLimb = 0.18f;

// The body starts frozen, so the figure stands without any balancing until Fall lifts the
// constraints.
Rigidbody2D* HeldBody(Node* n) {
    auto* body = n->AddComponent<Rigidbody2D>();
    body->constraints = RigidbodyConstraints2D::FreezeAll;
    body->drag = 0.2f;
    return body;
}

/// A limb from `a` (the end at its parent) to `b`; local +y runs from a to b.
Rigidbody2D* Segment(Node* root, const char* name, Vec2 a, Vec2 b, Color color, Rigidbody2D* parent) {
    Node* n = Node::Create(name, root);
    n->layer = DemoRagdoll::kLayer;
    Vec2 d = b - a;
    float len = d.Length();
    n->transform.localPosition = Vec3((a + b) * 0.5f, 0);
    // atan2 measures from the x axis, but the limb is drawn along y, hence the 90 degrees less. A
    // limb hanging straight down has an angle of -90 and is turned to -180, which points its +y
    // downwards.
    n->transform.localRotation = std::atan2(d.y, d.x) * Rad2Deg - 90.0f;
    auto* shape = n->AddComponent<ShapeRenderer>();
    shape->sortingLayer = "Character";
    shape->Add(Shape::Line({0, -len * 0.5f}, {0, len * 0.5f}, kLimb, color));
    auto* col = n->AddComponent<BoxCollider2D>();
    col->size = {kLimb, len};
    Rigidbody2D* body = HeldBody(n);
    // The torso is passed no parent and gets no hinge: it is the part the others hang from.
    if (parent) {
        auto* hinge = n->AddComponent<HingeJoint2D>();
        hinge->connectedBody = parent;
        // The lower local end is `a`, so the limb turns about the point where it meets its parent.
        hinge->anchor = {0, -len * 0.5f};
        hinge->useLimits = true;
        hinge->limits = {-70, 70};
    }
    return body;
}
}  // namespace

// Coordinates below are relative to the feet at y = 0 and drawn facing right; a figure facing left
// is the same one mirrored by a negative x scale.
DemoRagdoll* DemoRagdoll::Build(Vec2 feet, Color color, bool facingLeft) {
    Node* root = Node::Create(facingLeft ? "FigureRight" : "FigureLeft");
    root->transform.localPosition = Vec3(feet, 0);
    if (facingLeft) root->transform.localScale = {-1, 1, 1};
    auto* fig = root->AddComponent<DemoRagdoll>();

    Rigidbody2D* torso = Segment(root, "Torso", {0, 1.25f}, {0, 2.05f}, color, nullptr);
    Node* head = Node::Create("Head", root);
    head->layer = kLayer;
    head->transform.localPosition = {0.05f, 2.5f, 0};
    auto* headShape = head->AddComponent<ShapeRenderer>();
    headShape->sortingLayer = "Character";
    headShape->Add(Shape::Circle({0, 0}, 0.45f, color));
    headShape->Add(Shape::Circle({0.2f, 0.08f}, 0.07f, Color::White()));
    head->AddComponent<CircleCollider2D>()->radius = 0.45f;
    Rigidbody2D* headBody = HeldBody(head);
    auto* neck = head->AddComponent<HingeJoint2D>();
    neck->connectedBody = torso;
    // The head sits at (0.05, 2.5), so this anchor lands on (0, 2.05), the top end of the torso.
    neck->anchor = {-0.05f, -0.45f};

    // Each lower limb starts exactly where its upper one ends, here (0.45, 1.6). Move both
    // together, or the hinge will no longer lie on the joint.
    Rigidbody2D* upperL = Segment(root, "L_ArmUpper", {0, 1.95f}, {0.45f, 1.6f}, color, torso);
    Rigidbody2D* lowerL = Segment(root, "L_ArmLower", {0.45f, 1.6f}, {0.9f, 1.75f}, color, upperL);
    Rigidbody2D* upperR = Segment(root, "R_ArmUpper", {0, 1.95f}, {-0.35f, 1.5f}, color, torso);
    Rigidbody2D* lowerR = Segment(root, "R_ArmLower", {-0.35f, 1.5f}, {-0.45f, 1.0f}, color, upperR);
    Rigidbody2D* thighL = Segment(root, "L_LegUpper", {0, 1.25f}, {0.22f, 0.62f}, color, torso);
    Rigidbody2D* shinL = Segment(root, "L_LegLower", {0.22f, 0.62f}, {0.3f, 0.02f}, color, thighL);
    Rigidbody2D* thighR = Segment(root, "R_LegUpper", {0, 1.25f}, {-0.22f, 0.62f}, color, torso);
    Rigidbody2D* shinR = Segment(root, "R_LegLower", {-0.22f, 0.62f}, {-0.3f, 0.02f}, color, thighR);
    // The torso must stay first, because Fall pushes whatever is at index 0.
    fig->parts = {torso, headBody, upperL, lowerL, upperR, lowerR, thighL, shinL, thighR, shinR};
    return fig;
}

// Takes the hit point in world space and the sideways push, whose sign is the direction. Calls
// after the first do nothing.
void DemoRagdoll::Fall(Vec2 from, float push) {
    if (fallen) return;
    fallen = true;
    // Each handle is tested before use, so a part whose body is gone is passed over.
    for (auto& p : parts)
        if (Rigidbody2D* body = p.Get()) body->constraints = RigidbodyConstraints2D::None;
    if (Rigidbody2D* torso = parts.empty() ? nullptr : parts[0].Get())
        torso->AddForceAtPosition({push, 2.0f}, from, ForceMode2D::Impulse);
    // A puff where the finger hit.
    Node* puff = Node::Create("Puff");
    // The puff is a node of its own, not a child of the figure, so a mirrored figure does not
    // mirror it.
    puff->transform.localPosition = Vec3(from, 0);
    auto* ps = puff->AddComponent<ParticleSystem>();
    // With automatic play off, the particles come from the single Emit of 40 below.
    ps->playOnAwake = false;
    ps->sortingLayer = "Effect";
    ps->startLifetime = {0.4f, 0.9f};
    ps->startSpeed = {2, 6};
    ps->startSize = {0.08f, 0.18f};
    ps->spread = 360;
    ps->gravity = {0, -6};
    ps->startColor = Color::Hex(0xFFF3B0);
    ps->endColor = Color::Hex(0xFF7A1A, 0);
    ps->Emit(40);
    // The longest particle life is 0.9 s, so the node goes only after the last one has faded.
    Destroy(puff, 1.5f);
    Log::Info("demo: ", node->name, " falls");
}

void DemoRagdoll::Update() {
    if (fallen || !Camera::main()) return;
    for (const Touch& t : Input::Touches()) {
        // Only the frame in which a finger lands counts, so dragging onto a figure does nothing,
        // and touches on the UI are left to the UI.
        if (t.phase != TouchPhase::Began || UiSystem::IsPointerOverUI(t.fingerId)) continue;
        Vec2 world = Camera::main()->ScreenToWorldPoint(t.position);
        // The radius of 0.3 forgives a near miss, and the mask limits the search to the figures'
        // layer.
        Collider2D* hit = Physics2D::OverlapCircle(world, 0.3f, 1u << kLayer);
        // All figures share that layer, so the parent tells whether the part belongs to this one.
        // This works because parts are direct children of the root.
        if (hit && hit->node->Parent() == node) {
            // Pushes against the facing direction, so the figure goes over backwards: a mirrored
            // one faces left and is pushed right.
            Fall(world, transform->localScale.x < 0 ? 6.0f : -6.0f);
            return;
        }
    }
}

}  // namespace kelvo
