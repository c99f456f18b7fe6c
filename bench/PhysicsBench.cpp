// One physics step at the busiest a match gets: four fighters lying as ragdolls of ten hinged
// parts each on the ground, and forty arrows' triggers flying back and forth through them. Each
// iteration is one engine frame of 0.02 s, which runs exactly one fixed step.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Harness.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace kelvo;

namespace {

constexpr float kStep = 0.02f;
constexpr int kArrowLayer = 8;
constexpr int kBodyLayer = 9;

// Flies along x at its speed and turns round at the edges of the field.
class BenchArrow : public Component {
public:
    // The sign is the direction of flight: positive flies right, negative left.
    float speed = 20;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        Vec2 p = rb->GetPosition();
        // The sign test stops an arrow that is still outside the field from turning round again.
        // At speed 20 one step covers 0.4, so an arrow going from 9.8 to 10.2 turns to -20 and is
        // back at 9.8 a step later.
        if ((p.x > 10 && speed > 0) || (p.x < -10 && speed < 0)) speed = -speed;
        rb->MovePosition(p + Vec2{speed * Time::fixedDeltaTime, 0});
    }
};

// One row of the ragdoll table. The position is relative to the fighter's root, not to the parent
// part, and the anchor is in the part's own space. The parent is an index into the table, -1 for
// none, and must point to an earlier row.
struct Part {
    const char* name;
    Vec2 pos, size;
    int parent;
    Vec2 anchor;
};

// Torso, head, two arms and two legs of two pieces each.
const Part kParts[] = {
    {"Torso", {0, 0}, {0.35f, 0.9f}, -1, {}},
    {"Head", {0, 0.75f}, {0.45f, 0.45f}, 0, {0, -0.25f}},
    {"R_ArmUpper", {0.3f, 0.3f}, {0.35f, 0.1f}, 0, {-0.17f, 0}},
    {"R_ArmLower", {0.65f, 0.3f}, {0.35f, 0.1f}, 2, {-0.17f, 0}},
    {"L_ArmUpper", {-0.3f, 0.3f}, {0.35f, 0.1f}, 0, {0.17f, 0}},
    {"L_ArmLower", {-0.65f, 0.3f}, {0.35f, 0.1f}, 4, {0.17f, 0}},
    {"R_LegUpper", {0.1f, -0.7f}, {0.12f, 0.45f}, 0, {0, 0.22f}},
    {"R_LegLower", {0.1f, -1.15f}, {0.12f, 0.45f}, 6, {0, 0.22f}},
    {"L_LegUpper", {-0.1f, -0.7f}, {0.12f, 0.45f}, 0, {0, 0.22f}},
    {"L_LegLower", {-0.1f, -1.15f}, {0.12f, 0.45f}, 8, {0, 0.22f}},
};

// Builds one fighter and returns its bodies in table order. The parts are all siblings under one
// root, so only the hinges tie them together.
std::vector<Rigidbody2D*> BuildRagdoll(Vec2 at, bool mirrored) {
    Node* root = Node::Create("Fighter");
    root->transform.localPosition = Vec3(at);
    if (mirrored) root->transform.localScale = {-1, 1, 1};
    std::vector<Rigidbody2D*> bodies;
    for (const Part& p : kParts) {
        Node* n = Node::Create(p.name, root);
        n->layer = kBodyLayer;
        n->tag = "Enemy";
        n->transform.localPosition = Vec3(p.pos);
        bodies.push_back(n->AddComponent<Rigidbody2D>());
        // The shape is chosen by the first letter of the name: "Head" gets a circle of radius
        // 0.225, and any new part starting with H would get one too.
        if (p.name[0] == 'H') {
            n->AddComponent<CircleCollider2D>()->radius = p.size.x * 0.5f;
        } else {
            auto* capsule = n->AddComponent<CapsuleCollider2D>();
            capsule->size = p.size;
            // The capsule runs along the longer side: the torso, 0.35 by 0.9, is vertical and an
            // arm piece, 0.35 by 0.1, is horizontal.
            capsule->direction =
                p.size.x > p.size.y ? CapsuleDirection2D::Horizontal : CapsuleDirection2D::Vertical;
        }
        if (p.parent >= 0) {
            auto* hinge = n->AddComponent<HingeJoint2D>();
            // The parent's body is already in the list because parents come first in the table.
            // L_ArmLower names index 4, which is L_ArmUpper.
            hinge->connectedBody = bodies[size_t(p.parent)];
            hinge->anchor = p.anchor;
            hinge->useLimits = true;
            hinge->limits = {-70, 70};
        }
    }
    return bodies;
}

void BuildField(std::vector<Rigidbody2D*>& ragdollBodies) {
    // Arrows ignore each other, so pairs among the forty triggers add nothing to the step being
    // measured.
    Physics2D::IgnoreLayerCollision(kArrowLayer, kArrowLayer);
    Node* ground = Node::Create("Ground");
    ground->tag = "Ground";
    // A box 1 high centred at -0.5 puts the ground's surface at y = 0.
    ground->transform.localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider2D>()->size = {40, 1};
    for (int i = 0; i < 4; ++i) {
        // Fighters stand at x = -6, -2, 2 and 6, and the last two are mirrored.
        auto bodies = BuildRagdoll({-6.0f + 4.0f * float(i), 2.0f}, i >= 2);
        ragdollBodies.insert(ragdollBodies.end(), bodies.begin(), bodies.end());
    }
    for (int i = 0; i < 40; ++i) {
        Node* arrow = Node::Create("Arrow");
        arrow->tag = "Arrow";
        arrow->layer = kArrowLayer;
        arrow->transform.localPosition = {-10.0f + 0.5f * float(i), 0.1f + 0.05f * float(i), 0};
        auto* rb = arrow->AddComponent<Rigidbody2D>();
        // Kinematic bodies go where MovePosition sends them, so gravity does not pull the arrows
        // down.
        rb->bodyType = RigidbodyType2D::Kinematic;
        rb->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
        auto* box = arrow->AddComponent<BoxCollider2D>();
        box->size = {0.6f, 0.06f};
        box->isTrigger = true;
        // Odd arrows start to the right and even ones to the left, so both directions cross the
        // ragdolls at once.
        arrow->AddComponent<BenchArrow>()->speed = i % 2 ? 20.0f : -20.0f;
    }
}

// range(0): 1 keeps the ragdolls awake (tumbling), 0 lets them rest on the ground.
void BM_PhysicsStep(benchmark::State& state) {
    Harness harness(1);
    std::vector<Rigidbody2D*> ragdoll;
    BuildField(ragdoll);
    for (Rigidbody2D* rb : ragdoll) rb->AddForce({0.5f, 0}, ForceMode2D::Impulse);
    // 200 steps of 0.02 s are 4 simulated seconds, all spent before the timed loop.
    harness.Step(200, kStep);  // fall and settle
    bool keepAwake = state.range(0) != 0;
    for (auto _ : state) {
        // A body can fall asleep again, so the wake-up is repeated before each frame. Its cost is
        // part of the awake figure.
        if (keepAwake)
            for (Rigidbody2D* rb : ragdoll) rb->WakeUp();
        Engine::Get().Frame(kStep, false);
    }
    // Counts ragdoll parts only, 4 x 10 = 40; the arrows' bodies are left out.
    state.counters["bodies"] = double(ragdoll.size());
}

}  // namespace

BENCHMARK(BM_PhysicsStep)
    ->ArgName("awake")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
