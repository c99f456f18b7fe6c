// The 2D physics layer driven through the real engine: fixed steps of 0.02 s, one per frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/StepCast.h"
#include "CaseNames.h"

using namespace kelvo;

namespace {

constexpr float kStep = 0.02f;

// Writes down every contact callback its node receives.
class ContactLog : public Component {
public:
    std::vector<std::string> enters, exits, collisionEnters, collisionExits;
    std::vector<Collision2D> collisions;
    bool allInFixedStep = true;

    void OnTriggerEnter2D(Collider2D* other) override { enters.push_back(Describe(other)); }
    void OnTriggerExit2D(Collider2D* other) override { exits.push_back(Describe(other)); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisionEnters.push_back(Describe(c.collider));
        collisions.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        collisionExits.push_back(Describe(c.collider));
    }

private:
    std::string Describe(Collider2D* other) {
        allInFixedStep = allInFixedStep && Time::inFixedStep;
        return other->node->name + "/" + other->node->tag;
    }
};

// Flies like an arrow: moved by position every fixed step.
class Mover : public Component {
public:
    Vec2 velocity;
    float spin = 0;  // degrees per second
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->GetPosition() + velocity * Time::fixedDeltaTime);
        if (spin != 0) rb->MoveRotation(rb->GetRotation() + spin * Time::fixedDeltaTime);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Harness harness{7};

    void Steps(int n) { harness.Step(n, kStep); }

    static Node* MakeNode(const std::string& name, Vec2 pos, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->transform.localPosition = Vec3(pos);
        return n;
    }
    static BoxCollider2D* AddBox(Node* n, Vec2 size, bool trigger = false) {
        auto* box = n->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    static Rigidbody2D* AddBody(Node* n, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = n->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        return rb;
    }
    // A kinematic trigger arrow flying right from `from` at `speed`.
    static Node* MakeArrow(Vec2 from, float speed, const std::string& name = "Arrow") {
        Node* arrow = MakeNode(name, from);
        arrow->tag = "Arrow";
        AddBody(arrow, RigidbodyType2D::Kinematic);
        AddBox(arrow, {0.5f, 0.06f}, true);
        arrow->AddComponent<Mover>()->velocity = {speed, 0};
        return arrow;
    }
    static Node* MakeGround(float top = 0) {
        Node* ground = MakeNode("Ground", {0, top - 0.5f});
        ground->tag = "Ground";
        AddBox(ground, {40, 1});
        return ground;
    }
};

TEST_F(PhysicsTest, TriggerEnterNamesTheOtherOnceOnBothSidesDuringTheFixedStep) {
    // A fighter holding still: the body is on the root, the head's trigger on a child node.
    Node* fighter = MakeNode("Fighter", {3, 1});
    fighter->tag = "Enemy";
    AddBody(fighter)->constraints = RigidbodyConstraints2D::FreezeAll;
    Node* head = MakeNode("Head", {0, 0.5f}, fighter);
    head->tag = "Enemy";
    head->AddComponent<CircleCollider2D>()->radius = 0.45f;
    head->GetComponent<CircleCollider2D>()->isTrigger = true;
    auto* headLog = head->AddComponent<ContactLog>();
    auto* fighterLog = fighter->AddComponent<ContactLog>();
    // A limb along the arrow's path: a capsule is three pieces, still one pair.
    Node* limb = MakeNode("Limb", {1.2f, 0.5f}, fighter);
    limb->tag = "Enemy";
    auto* capsule = limb->AddComponent<CapsuleCollider2D>();
    capsule->size = {2, 0.3f};
    capsule->direction = CapsuleDirection2D::Horizontal;
    capsule->isTrigger = true;

    Node* arrow = MakeArrow({0, 1.5f}, 20);
    auto* arrowLog = arrow->AddComponent<ContactLog>();

    Steps(16);  // a frame to start, then 6 units: through the head, along the limb and out
    EXPECT_EQ(arrowLog->enters, (std::vector<std::string>{"Head/Enemy", "Limb/Enemy"}));
    EXPECT_EQ(arrowLog->exits, (std::vector<std::string>{"Head/Enemy", "Limb/Enemy"}));
    EXPECT_EQ(headLog->enters, std::vector<std::string>{"Arrow/Arrow"});
    EXPECT_EQ(fighterLog->enters, (std::vector<std::string>{"Arrow/Arrow", "Arrow/Arrow"}));
    EXPECT_EQ(headLog->exits, std::vector<std::string>{"Arrow/Arrow"});
    EXPECT_TRUE(arrowLog->allInFixedStep && headLog->allInFixedStep && fighterLog->allInFixedStep);
    EXPECT_TRUE(arrowLog->collisionEnters.empty());
    // The held fighter did not move although the arrow went through it.
    EXPECT_NEAR(fighter->transform.GetPosition().x, 3, 1e-6);
}

TEST_F(PhysicsTest, ArrowTriggersMeetStaticGroundAndOtherKinematicArrows) {
    Node* ground = MakeGround();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Node* falling = MakeNode("Falling", {0, 0.5f});
    falling->tag = "Arrow";
    AddBody(falling, RigidbodyType2D::Kinematic);
    AddBox(falling, {0.1f, 0.5f}, true);
    falling->AddComponent<Mover>()->velocity = {0, -10};

    falling->GetComponent<Mover>()->spin = 90;
    Node* left = MakeArrow({-3, 5}, 10, "Left");
    Node* right = MakeArrow({3, 5}, -10, "Right");
    auto* leftLog = left->AddComponent<ContactLog>();

    Steps(20);
    EXPECT_EQ(groundLog->enters, std::vector<std::string>{"Falling/Arrow"});
    EXPECT_EQ(leftLog->enters, std::vector<std::string>{"Right/Arrow"});
    // Moved by position every step but the first frame's (components start after it).
    EXPECT_NEAR(right->transform.GetPosition().x, 3 - 19 * kStep * 10, 1e-3);
    EXPECT_NEAR(falling->transform.GetRotation(), 19 * kStep * 90, 1e-2);
}

struct LayerCase {
    int a, b;
    bool reported;
};
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << "layers " << c.a << " and " << c.b << (c.reported ? " meet" : " are kept apart");
}

class PhysicsLayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerTest, LayersTheMatrixSeparatesNeverReport) {
    const LayerCase& c = GetParam();
    Physics2D::IgnoreLayerCollision(8, 9);
    Physics2D::IgnoreLayerCollision(10, 10);
    Node* target = MakeNode("Target", {2, 0});
    target->layer = c.b;
    AddBox(target, {1, 1}, true);
    auto* targetLog = target->AddComponent<ContactLog>();
    Node* arrow = MakeArrow({0, 0}, 10);
    arrow->layer = c.a;
    auto* arrowLog = arrow->AddComponent<ContactLog>();
    Steps(30);
    size_t expected = c.reported ? 1 : 0;
    EXPECT_EQ(arrowLog->enters.size(), expected);
    EXPECT_EQ(targetLog->enters.size(), expected);
    EXPECT_EQ(arrowLog->exits.size(), expected);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.a, c.b), !c.reported);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsLayerTest,
                         ::testing::Values(LayerCase{8, 9, false}, LayerCase{9, 8, false},
                                           LayerCase{10, 10, false}, LayerCase{8, 8, true},
                                           LayerCase{8, 10, true}, LayerCase{31, 0, true}),
                         kelvo::test::ByPrintedCase());

TEST_F(PhysicsTest, SeparatingLayersWhileTouchingEndsTheContactForGood) {
    Node* zone = MakeNode("Zone", {0, 0});
    zone->layer = 3;
    AddBox(zone, {2, 2}, true);
    Node* part = MakeNode("Part", {0, 0});
    part->layer = 4;
    AddBody(part)->constraints = RigidbodyConstraints2D::FreezeAll;
    AddBox(part, {0.5f, 0.5f}, true);
    auto* log = part->AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(log->enters.size(), 1u);
    Physics2D::SetLayerCollision(3, 4, false);
    Steps(3);
    EXPECT_EQ(log->exits.size(), 1u);
    part->layer = 5;  // a layer that still meets the zone: the pair starts again
    Steps(3);
    EXPECT_EQ(log->enters.size(), 2u);
}

TEST_F(PhysicsTest, LayerMatrixLoadsFromContentAndReportsBadEntries) {
    EXPECT_TRUE(Physics2D::LoadLayerCollisionMatrix(nlohmann::json::parse("[[8, 9], [12, 12]]"),
                                                    "physics.json"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(12, 12));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));

    // Rows list what a layer touches; loading starts afresh, so the pairs above are gone.
    EXPECT_TRUE(Physics2D::LoadLayerCollisionMatrix(
        nlohmann::json::parse(R"({"layers": {"8": [0, 8]}, "ignore": [[0, 1]]})"), "physics.json"));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 0));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(31, 8));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(1, 0));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 12));

    Log::StartCapture();
    EXPECT_FALSE(Physics2D::LoadLayerCollisionMatrix(
        nlohmann::json::parse(
            R"({"ignore": [[1, 2], [3, 40], "x", [4]], "layer": 1, "layers": {"a": []}})"),
        "physics.json"));
    EXPECT_TRUE(Log::CapturedContains("physics layers physics.json at /ignore/1"));
    EXPECT_TRUE(Log::CapturedContains("physics layers physics.json at /ignore/2"));
    EXPECT_TRUE(Log::CapturedContains("physics layers physics.json at /ignore/3"));
    EXPECT_TRUE(Log::CapturedContains("physics layers physics.json at /layer: unknown entry"));
    EXPECT_TRUE(Log::CapturedContains("physics layers physics.json at /layers/a"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(1, 2));  // the good entry still counts
    EXPECT_FALSE(Physics2D::LoadLayerCollisionMatrix(nlohmann::json("nope"), "physics.json"));
    EXPECT_FALSE(Physics2D::LoadLayerCollisionMatrixFile("/nonexistent/physics.json"));
    EXPECT_TRUE(Log::CapturedContains("/nonexistent/physics.json: cannot be read"));
    Log::StopCapture();
}

TEST_F(PhysicsTest, OverlapCircleFindsMaskedLayersWithinTheRadiusOnly) {
    Node* near = MakeNode("Near", {3, 0});
    near->layer = 8;
    near->AddComponent<CircleCollider2D>()->radius = 0.5f;
    Node* other = MakeNode("OtherLayer", {-1, 0});
    other->layer = 9;
    AddBox(other, {1, 1}, true);

    Collider2D* hit = Physics2D::OverlapCircle({0, 0}, 2.6f, 1u << 8);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->node, near);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2.4f, 1u << 8), nullptr);  // 2.5 away
    EXPECT_EQ(Physics2D::OverlapCircle({-1, 0}, 0.1f, 1u << 8),
              nullptr);  // the other layer is right here
    Collider2D* any = Physics2D::OverlapCircle({-1, 0}, 0.1f, (1u << 8) | (1u << 9));
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->node, other);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 4, Physics2D::kAllLayers).size(), 2u);

    // Moved by code this frame: the query sees the node where it is now.
    near->transform.localPosition = {10, 0, 0};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2.6f, 1u << 8), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({10, 0.4f}, 0.05f, 1u << 8), nullptr);
    // A pooled (hidden) collider is out of the world until it comes back.
    near->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1, 1u << 8), nullptr);
    near->SetActive(true);
    EXPECT_NE(Physics2D::OverlapCircle({10, 0}, 1, 1u << 8), nullptr);
}

TEST_F(PhysicsTest, HeldBodyStaysUnderGravityAndImpulsesAndFallsOnceReleased) {
    Node* part = MakeNode("Part", {1, 5});
    part->transform.localRotation = 30;
    auto* rb = AddBody(part);
    rb->constraints = RigidbodyConstraints2D::FreezeAll;
    AddBox(part, {0.3f, 0.8f});
    Steps(5);
    rb->AddForce({50, 50}, ForceMode2D::Impulse);
    rb->AddTorque(10, ForceMode2D::Impulse);
    rb->SetVelocity({3, 3});
    Steps(25);
    EXPECT_EQ(part->transform.GetPosition().xy(), Vec2(1, 5));
    EXPECT_FLOAT_EQ(part->transform.localRotation, 30);
    EXPECT_EQ(rb->GetVelocity(), Vec2(0, 0));

    // A fighter moving its held parts by code: they go along.
    part->transform.localPosition = {2, 5, 0};
    Steps(1);
    EXPECT_NEAR(rb->GetPosition().x, 2, 1e-5);

    // Released and pushed in the same frame, as a knocked-off helmet is.
    rb->constraints = RigidbodyConstraints2D::None;
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    Steps(25);
    Vec2 p = part->transform.GetPosition().xy();
    EXPECT_GT(p.x, 2 + 1.0f);
    EXPECT_LT(p.y, 5 - 1.0f);
}

TEST_F(PhysicsTest, HeldAxesKeepTheirValueWhileTheOthersMove) {
    Node* slider = MakeNode("Slider", {0, 3});
    auto* rb = AddBody(slider);
    rb->constraints =
        RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation;
    AddBox(slider, {1, 1});
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    rb->AddTorque(5, ForceMode2D::Impulse);
    Steps(20);
    EXPECT_GT(slider->transform.GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(slider->transform.GetPosition().y, 3);
    EXPECT_NEAR(slider->transform.GetRotation(), 0, 1e-4);
}

TEST_F(PhysicsTest, DynamicNodeHasTheBodyPoseRightAfterEveryStep) {
    // One plain body and one under a mirrored parent, both spinning as they fall.
    Node* plain = MakeNode("Plain", {0, 10});
    Node* mirror = MakeNode("Mirror", {5, 10});
    mirror->transform.localScale = {-1, 1, 1};
    Node* inside = MakeNode("Inside", {1, 0}, mirror);
    inside->transform.localRotation = 20;
    for (Node* n : {plain, inside}) {
        auto* rb = AddBody(n);
        AddBox(n, {0.4f, 1});
        rb->SetAngularVelocity(90);
        rb->SetVelocity({1, 0});
    }
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        for (Node* n : {plain, inside}) {
            auto* rb = n->GetComponent<Rigidbody2D>();
            Mat23 w = n->transform.WorldMatrix();
            EXPECT_NEAR(w.tx, rb->GetPosition().x, 1e-4) << n->name;
            EXPECT_NEAR(w.ty, rb->GetPosition().y, 1e-4) << n->name;
            // The drawn rotation (the direction of the node's y axis) is the body's.
            float drawn = std::atan2(-w.c, w.d) * Rad2Deg;
            EXPECT_NEAR(WrapAngle(drawn - rb->GetRotation()), 0, 1e-2) << n->name;
        }
    }
    EXPECT_LT(plain->transform.GetPosition().y, 9);
    EXPECT_GT(plain->GetComponent<Rigidbody2D>()->GetRotation(), 30);

    // Teleported by code: the body starts from there at the next step, keeping its speed.
    auto* rb = plain->GetComponent<Rigidbody2D>();
    float vy = rb->GetVelocity().y;
    plain->transform.localPosition = {-4, 20, 0};
    Steps(1);
    EXPECT_NEAR(rb->GetPosition().x, -4 + rb->GetVelocity().x * kStep, 1e-3);
    EXPECT_NEAR(rb->GetPosition().y, 20 + vy * kStep, 0.05);
}

TEST_F(PhysicsTest, MirroredParentMirrorsChildColliders) {
    Node* fighter = MakeNode("Fighter", {0, 0});
    fighter->transform.localScale = {-1, 1, 1};
    Node* shield = MakeNode("Shield", {2, 0}, fighter);
    AddBox(shield, {1, 1})->offset = {0.5f, 0};
    Node* arm = MakeNode("Arm", {2, 3}, fighter);
    AddBody(arm)->constraints = RigidbodyConstraints2D::FreezeAll;
    auto* capsule = arm->AddComponent<CapsuleCollider2D>();
    capsule->size = {0.2f, 1};
    capsule->direction = CapsuleDirection2D::Horizontal;
    capsule->offset = {0.5f, 0};

    ASSERT_NE(Physics2D::OverlapCircle({-2.5f, 0}, 0.05f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({2.5f, 0}, 0.05f), nullptr);
    Bounds2D b = shield->GetComponent<BoxCollider2D>()->GetBounds();
    EXPECT_NEAR(b.center.x, -2.5f, 1e-3);
    EXPECT_NEAR(b.size.x, 1, 0.05f);
    EXPECT_EQ(Physics2D::OverlapCircle({-2.9f, 3}, 0.02f)->node, arm);
    EXPECT_EQ(Physics2D::OverlapCircle({2.9f, 3}, 0.02f), nullptr);

    // Turning the fighter round again mirrors the shapes back.
    fighter->transform.localScale = {1, 1, 1};
    EXPECT_NE(Physics2D::OverlapCircle({2.5f, 0}, 0.05f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({-2.5f, 0}, 0.05f), nullptr);
}

TEST_F(PhysicsTest, RagdollFallsAndStaysJoined) {
    MakeGround(0);
    Node* root = MakeNode("Fighter", {0, 3});
    struct RagdollPart {
        const char* name;
        Vec2 pos;
        Vec2 size;
        int parent;
        Vec2 anchor;
    };
    // Torso, head, an arm of two pieces and a leg of two pieces.
    const RagdollPart parts[] = {
        {"Torso", {0, 0}, {0.4f, 1}, -1, {}},
        {"Head", {0, 0.8f}, {0.5f, 0.5f}, 0, {0, -0.3f}},
        {"ArmUpper", {0.4f, 0.3f}, {0.4f, 0.12f}, 0, {-0.2f, 0}},
        {"ArmLower", {0.8f, 0.3f}, {0.4f, 0.12f}, 2, {-0.2f, 0}},
        {"LegUpper", {0, -0.75f}, {0.14f, 0.5f}, 0, {0, 0.25f}},
        {"LegLower", {0, -1.25f}, {0.14f, 0.5f}, 4, {0, 0.25f}},
    };
    std::vector<Node*> nodes;
    for (const RagdollPart& s : parts) {
        Node* n = MakeNode(s.name, s.pos, root);
        auto* rb = AddBody(n);
        rb->constraints = RigidbodyConstraints2D::FreezeAll;  // alive: held in its pose
        AddBox(n, s.size);
        nodes.push_back(n);
    }
    std::vector<HingeJoint2D*> hinges;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (parts[i].parent < 0) continue;
        auto* hinge = nodes[i]->AddComponent<HingeJoint2D>();
        hinge->connectedBody = nodes[size_t(parts[i].parent)]->GetComponent<Rigidbody2D>();
        hinge->anchor = parts[i].anchor;
        hinge->useLimits = true;
        hinge->limits = {-60, 60};
        hinges.push_back(hinge);
    }
    Steps(10);
    EXPECT_NEAR(nodes[0]->transform.GetPosition().y, 3, 1e-5);  // held while alive

    for (Node* n : nodes)
        n->GetComponent<Rigidbody2D>()->constraints = RigidbodyConstraints2D::None;
    nodes[0]->GetComponent<Rigidbody2D>()->AddForce({2, 0}, ForceMode2D::Impulse);
    Steps(150);
    EXPECT_LT(nodes[0]->transform.GetPosition().y, 1.5f);
    for (Node* n : nodes) {
        EXPECT_GT(n->transform.GetPosition().y, -0.05f) << n->name << " sank into the ground";
        // At rest it sleeps, so a dead fighter costs nothing while the match goes on.
        EXPECT_TRUE(n->GetComponent<Rigidbody2D>()->IsSleeping()) << n->name;
    }
    for (HingeJoint2D* h : hinges) {
        ASSERT_TRUE(h->IsConnected());
        EXPECT_LT(Vec2::Distance(h->GetAnchorWorld(), h->GetConnectedAnchorWorld()), 0.05f)
            << h->node->name;
        EXPECT_LE(std::fabs(h->GetJointAngle()), 62) << h->node->name;
        // The drawn anchor (node space) is where the joint holds it.
        EXPECT_LT(Vec2::Distance(h->node->transform.TransformPoint(h->anchor),
                                 h->GetConnectedAnchorWorld()),
                  0.05f);
    }
}

TEST_F(PhysicsTest, SolidContactsTellPointNormalAndRelativeVelocity) {
    Node* ground = MakeGround(0);
    auto* groundLog = ground->AddComponent<ContactLog>();
    Node* ball = MakeNode("Ball", {0, 2});
    ball->tag = "Ball";
    AddBody(ball);
    ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(60);
    ASSERT_EQ(ballLog->collisionEnters, std::vector<std::string>{"Ground/Ground"});
    ASSERT_EQ(groundLog->collisionEnters, std::vector<std::string>{"Ball/Ball"});
    const Collision2D& c = ballLog->collisions[0];
    EXPECT_EQ(c.collider->node, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(c.normal.y, 1, 1e-3);
    EXPECT_NEAR(c.point.y, 0, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 3);  // the ground rushing up at the ball
    EXPECT_NEAR(groundLog->collisions[0].normal.y, -1, 1e-3);
    EXPECT_TRUE(ballLog->enters.empty());
}

TEST_F(PhysicsTest, FastContinuousTriggerReportsAThinWallItSteppedOver) {
    Node* wall = MakeNode("Arm", {1.3f, 0});
    AddBox(wall, {0.05f, 2});
    auto* wallLog = wall->AddComponent<ContactLog>();
    Node* arrow = MakeNode("Arrow", {0, 0});
    AddBody(arrow, RigidbodyType2D::Kinematic)->collisionDetectionMode =
        CollisionDetectionMode2D::Continuous;
    AddBox(arrow, {0.1f, 0.05f}, true);
    arrow->AddComponent<Mover>()->velocity = {40, 0};  // 0.8 units a step
    auto* arrowLog = arrow->AddComponent<ContactLog>();
    Steps(5);
    EXPECT_EQ(arrowLog->enters, std::vector<std::string>{"Arm/Untagged"});
    EXPECT_EQ(arrowLog->exits.size(), 1u);
    EXPECT_EQ(wallLog->enters.size(), 1u);
}

TEST_F(PhysicsTest, ResizingAColliderDoesNotRestartItsContacts) {
    Node* zone = MakeNode("Zone", {0, 0});
    AddBox(zone, {3, 3}, true);
    Node* gift = MakeNode("Gift", {0, 0});
    AddBody(gift, RigidbodyType2D::Kinematic);
    auto* circle = gift->AddComponent<CircleCollider2D>();
    auto* log = gift->AddComponent<ContactLog>();
    for (int i = 0; i < 20; ++i) {
        gift->transform.localScale = {1 + 0.05f * float(i), 1 + 0.05f * float(i),
                                      1};  // a pulsing tween
        circle->radius = 0.3f + 0.01f * float(i);
        Steps(1);
    }
    EXPECT_EQ(log->enters.size(), 1u);
    EXPECT_TRUE(log->exits.empty());
    circle->isTrigger = true;  // from solid to trigger: still one trigger pair, no repeats
    Steps(3);
    EXPECT_EQ(log->enters.size(), 1u);
    EXPECT_TRUE(log->exits.empty());
}

// Hits destroy what they touch and spawn new bodies, as arrows and bursting gifts do.
class Smasher : public Component {
public:
    int hits = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (!other->node->CompareTag("Gift")) return;
        ++hits;
        Destroy(other->node);
        Node* shard = Node::Create("Shard");
        shard->transform.localPosition = other->node->transform.localPosition;
        shard->AddComponent<Rigidbody2D>();
        shard->AddComponent<CircleCollider2D>()->radius = 0.1f;
    }
};

TEST_F(PhysicsTest, CallbacksMayDestroyNodesAndAddBodies) {
    MakeGround(-2);
    for (int i = 0; i < 3; ++i) {
        Node* gift = MakeNode("Gift", {1.0f + float(i), 0});
        gift->tag = "Gift";
        AddBox(gift, {0.5f, 0.5f}, true);
        gift->AddComponent<ContactLog>();
    }
    Node* arrow = MakeArrow({0, 0}, 15);
    auto* smasher = arrow->AddComponent<Smasher>();
    Steps(90);
    EXPECT_EQ(smasher->hits, 3);
    int shards = 0;
    for (auto& root : Engine::Get().ActiveScene()->Roots()) {
        if (root->name == "Gift") ADD_FAILURE() << "a smashed gift is still there";
        if (root->name == "Shard") {
            ++shards;
            EXPECT_LT(root->transform.GetPosition().y, -1.5f);  // fell onto the ground
        }
    }
    EXPECT_EQ(shards, 3);
}

TEST_F(PhysicsTest, DestroyingABodyFreesItsCollidersAndHinges) {
    Node* a = MakeNode("A", {0, 5});
    AddBody(a);
    AddBox(a, {1, 1});
    Node* b = MakeNode("B", {1, 5});
    AddBody(b);
    AddBox(b, {1, 1});
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->connectedBody = a->GetComponent<Rigidbody2D>();
    hinge->anchor = {-0.5f, 0};
    Steps(2);
    ASSERT_TRUE(hinge->IsConnected());

    // The body alone goes: its collider stays behind as a static one, the hinge lets go.
    Destroy(a->GetComponent<Rigidbody2D>());
    Steps(5);
    EXPECT_FALSE(hinge->IsConnected());
    Vec2 aPos = a->transform.GetPosition().xy();
    EXPECT_NE(Physics2D::OverlapCircle(aPos, 0.1f), nullptr);
    EXPECT_EQ(a->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    Steps(20);
    EXPECT_EQ(a->transform.GetPosition().xy(), aPos);
    Destroy(a);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapCircle(aPos, 0.1f), nullptr);
}

TEST_F(PhysicsTest, PolygonCollidersCoverConcaveOutlines) {
    // An L: the notch is empty.
    Node* l = MakeNode("L", {0, 0});
    auto* poly = l->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_NE(Physics2D::OverlapCircle({0.5f, 1.5f}, 0.05f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({1.5f, 0.5f}, 0.05f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.6f, 1.6f}, 0.05f), nullptr);
    EXPECT_GE(poly->ShapeCount(), 2);

    // Squashed flat by a tween: no shape, and no trouble, until it grows back.
    l->transform.localScale = {1, 0, 1};
    Physics2D::SyncTransforms();
    EXPECT_EQ(poly->ShapeCount(), 0);
    l->transform.localScale = {1, 1, 1};
    EXPECT_NE(Physics2D::OverlapCircle({0.5f, 1.5f}, 0.05f), nullptr);
}

TEST_F(PhysicsTest, RaycastHitsTheClosestColliderOnTheMask) {
    Node* far = MakeNode("Far", {6, 0});
    AddBox(far, {1, 4});
    Node* near = MakeNode("Near", {3, 0});
    near->layer = 2;
    AddBox(near, {1, 4});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->node, near);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    RaycastHit2D skip = Physics2D::Raycast({0, 0}, {1, 0}, 20, ~(1u << 2));
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip.collider->node, far);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));
}

}  // namespace

namespace {

// Each fixed step casts a ray down onto `probe` from the physics step; then it may move its own
// node, and another one (which it says).
class Caster : public Component, private StepCast {
public:
    Vec2 probe;
    std::optional<Vec2> moveTo;
    Node* other = nullptr;
    Vec2 otherTo;
    Collider2D* seen = nullptr;
    bool inFixedStep = false;
    void FixedUpdate() override { Physics2D::QueueStepCast(*this, *this); }

private:
    bool CastInStep() override {
        inFixedStep = Time::inFixedStep;
        seen = Physics2D::RaycastAsSynced(probe + Vec2{0, 2}, {0, -1}, 3).collider;
        if (moveTo) node->transform.localPosition = Vec3(*moveTo);
        if (!other) return false;
        other->transform.localPosition = Vec3(otherTo);
        return true;
    }
};

// Teleports its node in FixedUpdate.
class Teleporter : public Component {
public:
    Vec2 to;
    void FixedUpdate() override { node->transform.localPosition = Vec3(to); }
};

}  // namespace

TEST_F(PhysicsTest, StepCastsSeeTheStepsMovesAndWhatTheyMoveStepsWithTheWorld) {
    Node* arrow = MakeNode("Arrow", {0, 0});
    AddBody(arrow, RigidbodyType2D::Kinematic);
    AddBox(arrow, {0.5f, 0.1f}, true);
    auto* caster = arrow->AddComponent<Caster>();
    // Moved in a FixedUpdate that runs after the caster's own.
    Node* post = MakeNode("Post", {5, 0});
    AddBox(post, {1, 1});
    post->AddComponent<Teleporter>()->to = {8, 0};
    caster->probe = {8, 0};
    Steps(2);  // (FixedUpdate runs from the first step after Start)
    EXPECT_TRUE(caster->inFixedStep);
    ASSERT_TRUE(caster->seen);
    EXPECT_EQ(caster->seen->node, post);

    // The caster moves its own node into a zone: the world steps with it there.
    Node* zone = MakeNode("Zone", {20, 0});
    AddBox(zone, {1, 1}, true);
    auto* log = zone->AddComponent<ContactLog>();
    caster->moveTo = Vec2{20, 0};
    Steps(1);
    EXPECT_EQ(log->enters, std::vector<std::string>{"Arrow/Untagged"});
    ASSERT_TRUE(Physics2D::RaycastAsSynced({20, 2}, {0, -1}, 3));

    // It moves something else too, and says so: that is up to date before the world moves.
    Node* crate = MakeNode("Crate", {-5, 0});
    AddBox(crate, {1, 1});
    Steps(1);
    caster->other = crate;
    caster->otherTo = {-10, 0};
    Steps(1);
    RaycastHit2D hit = Physics2D::RaycastAsSynced({-10, 2}, {0, -1}, 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->node, crate);
}

TEST_F(PhysicsTest, HeldPartRestsYetStopsWhatFallsOnItAndMeetsArrows) {
    // A held limb moved by its animation each step stays out of the solver...
    Node* limb = MakeNode("Limb", {0, 0});
    auto* held = AddBody(limb);
    held->constraints = RigidbodyConstraints2D::FreezeAll;
    AddBox(limb, {2, 0.4f});
    auto* log = limb->AddComponent<ContactLog>();
    for (int i = 0; i < 10; ++i) {
        limb->transform.localPosition.x = 0.01f * float(i);
        Steps(1);
        EXPECT_TRUE(held->IsSleeping());
    }
    EXPECT_NEAR(held->GetPosition().x, 0.09f, 1e-5);

    // ...yet a ball dropped on it lands and stays there, the limb unmoved...
    Node* ball = MakeNode("Ball", {0.1f, 2});
    AddBody(ball);
    ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    Steps(80);
    EXPECT_NEAR(ball->transform.GetPosition().y, 0.2f + 0.25f, 0.05f);
    EXPECT_NEAR(limb->transform.GetPosition().y, 0, 1e-6);
    EXPECT_EQ(log->collisionEnters.size(), 1u);

    // ...and an arrow flying through it is met.
    MakeArrow({-3, 0}, 12);
    Steps(40);
    ASSERT_FALSE(log->enters.empty());
    EXPECT_EQ(log->enters.front(), "Arrow/Arrow");
}

TEST_F(PhysicsTest, BodyOutOfTheSimulationMeetsNothingAndIsCurrentOnceBack) {
    // A limb left out of the simulation while its node moves and its shape is posed on it (the
    // arms of a live fighter), then simulated again (the fighter falls).
    Node* limb = MakeNode("Limb", {0, 0});
    auto* rb = AddBody(limb);
    rb->constraints = RigidbodyConstraints2D::FreezeAll;
    rb->simulated = false;
    Node* hand = MakeNode("Hand", {2, 0}, limb);
    AddBox(hand, {1, 1}, true);
    auto hits = [](Vec2 from) { return Physics2D::Raycast(from, {0, -1}, 3).collider; };
    Steps(1);
    EXPECT_FALSE(hits({2, 2}));

    limb->transform.localPosition = {0, 4, 0};
    hand->transform.localPosition = {5, 0, 0};
    Steps(3);
    EXPECT_FALSE(hits({5, 6}));

    rb->simulated = true;
    ASSERT_TRUE(hits({5, 6}));
    EXPECT_EQ(hits({5, 6})->node, hand);
    EXPECT_FALSE(hits({2, 2}));
    EXPECT_FALSE(hits({2, 6}));
    Steps(1);
    EXPECT_EQ(hits({5, 6})->node, hand);
    EXPECT_NEAR(rb->GetPosition().y, 4, 1e-4);
}

TEST_F(PhysicsTest, CapsuleIsMetAlongItsBarAndRoundEndsFromEverySide) {
    // A limb of radius 0.2 and length 2, turned 30 degrees: rays toward its middle from every
    // side meet it on the true capsule, or at most a seventh of the radius inside it.
    Node* limb = MakeNode("Limb", {1, 2});
    limb->transform.localRotation = 30;
    auto* capsule = limb->AddComponent<CapsuleCollider2D>();
    capsule->size = {0.4f, 2};
    const Vec2 axis = limb->transform.TransformDirection({0, 1});
    const Vec2 a = Vec2{1, 2} - axis * 0.8f, b = Vec2{1, 2} + axis * 0.8f;
    auto distanceToBar = [&](Vec2 p) {
        const float t = std::clamp(Vec2::Dot(p - a, b - a) / (b - a).SqrLength(), 0.0f, 1.0f);
        return Vec2::Distance(p, a + (b - a) * t);
    };
    for (int degrees = 0; degrees < 360; degrees += 15) {
        SCOPED_TRACE(degrees);
        const float r = float(degrees) * Deg2Rad;
        const Vec2 toward{-std::cos(r), -std::sin(r)};
        // Aimed a little off the middle, so that some rays meet the ends side-on.
        const Vec2 target = Vec2{1, 2} + axis * 0.6f;
        RaycastHit2D hit = Physics2D::Raycast(target - toward * 5, toward, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, capsule);
        EXPECT_LE(distanceToBar(hit.point), 0.2f + 1e-3f);
        EXPECT_GE(distanceToBar(hit.point), 0.2f * 6 / 7);
    }
}
