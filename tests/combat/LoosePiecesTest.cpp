// Loose pieces and pooled effects: the screen-edge colliders, pieces going back to the pool a
// second after they reach an edge, and effects going back once their particles have stopped.
#include "FighterRig.h"
#include "combat/CreateEdge.h"
#include "platform/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace kelvo::test {
namespace {

// Runs screen-edge colliders and pooled nodes through simulated time and checks when a node is
// back in the pool. A test that needs edges calls MakeEdges first: it places the camera, adds
// CreateEdge and steps once, so the colliders stand before a piece is spawned. Templates are
// parsed from JSON and spawned through ObjectPool, then StepSeconds stops just before and just
// after the expected return. The second round of a loop spawns after the first node went back, so
// state left over in a reused node would show.
class LoosePiecesTest : public FighterTest {
protected:
    Node* edges = nullptr;

    void MakeEdges(Vec2 cameraAt) {
        Node* cam = Node::Create("Main Camera");
        cam->transform.localPosition = {cameraAt.x, cameraAt.y, -10};
        cam->AddComponent<Camera>()->orthographicSize = 5;
        edges = Node::Create("Edges");
        edges->AddComponent<CreateEdge>();
        harness.Step();
    }
};

TEST_F(LoosePiecesTest, EdgesStandJustOutsideTheVisibleArea) {
    MakeEdges({1, 2});
    // The orthographic size of 5 is half the view's height, so 10 units are visible and the width
    // follows the screen's shape. With the camera at y = 2, the bottom edge is centred at 2 - 5 -
    // 2 = -5 and 4 thick, which puts its top face at -3, exactly on the visible border.
    const float w = 10.0f * float(Input::screenWidth) / float(Input::screenHeight), h = 10;
    struct Want {
        const char* name;
        Vec2 center, size;
    };
    const Want wants[] = {{"RightEdge", {1 + w / 2 + 2, 2}, {4, h}},
                          {"LeftEdge", {1 - w / 2 - 2, 2}, {4, h}},
                          {"BottomEdge", {1, 2 - h / 2 - 2}, {w, 4}}};
    ASSERT_EQ(edges->ChildCount(), 3);
    for (const Want& want : wants) {
        Node* edge = edges->Find(want.name);
        ASSERT_NE(edge, nullptr) << want.name;
        EXPECT_EQ(edge->tag, "EdgeScreen");
        EXPECT_EQ(edge->layer, 12);
        EXPECT_NEAR(edge->transform.GetPosition().x, want.center.x, 1e-4) << want.name;
        EXPECT_NEAR(edge->transform.GetPosition().y, want.center.y, 1e-4) << want.name;
        auto* box = edge->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // Solid, so a piece comes to rest on the edge; a trigger would let it fall through.
        EXPECT_FALSE(box->isTrigger);
        EXPECT_NEAR(box->size.x, want.size.x, 1e-4) << want.name;
        EXPECT_NEAR(box->size.y, want.size.y, 1e-4) << want.name;
    }
}

TEST_F(LoosePiecesTest, APieceGoesBackToThePoolOneSecondAfterItReachesAnEdge) {
    MakeEdges({0, 0});
    TemplatePtr piece = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Helm", "components": [{"type": "TestBody"}, {"type": "TestBox", "size": [0.3, 0.3]},
                                       {"type": "RigidBodyEffect"}]})"));
    ASSERT_TRUE(piece->Ok());
    for (int round = 0; round < 2; ++round) {
        // Dropped 0.35 above the bottom edge's top face: it lands after about 0.27 s.
        Node* helm = ObjectPool::Spawn(piece, nullptr, Vec3(0, -4.5f, 0));
        // Landing near 0.27 s puts the return near 1.27 s, between the checks at 1.1 s and 1.5 s.
        // A second counted from the spawn would already be over at the first check.
        harness.StepSeconds(1.1f);
        EXPECT_FALSE(ObjectPool::IsPooled(helm)) << "round " << round;
        harness.StepSeconds(0.4f);
        EXPECT_TRUE(ObjectPool::IsPooled(helm)) << "round " << round;
    }
}

TEST_F(LoosePiecesTest, APieceAwayFromTheEdgesStaysOut) {
    MakeEdges({0, 0});
    // Without gravity the piece hangs at the centre, so two seconds pass with no edge touched.
    TemplatePtr piece = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Helm", "components": [{"type": "TestBody", "gravityScale": 0},
                                       {"type": "TestBox"}, {"type": "RigidBodyEffect"}]})"));
    Node* helm = ObjectPool::Spawn(piece, nullptr, Vec3(0, 0, 0));
    harness.StepSeconds(2);
    EXPECT_FALSE(ObjectPool::IsPooled(helm));
}

TEST_F(LoosePiecesTest, AnEffectGoesBackToThePoolWhenItsParticlesHaveStopped) {
    TemplatePtr blood = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Blood", "components": [{"type": "TestParticles", "duration": 0.3},
                                        {"type": "ParticleCallBack"}]})"));
    ASSERT_TRUE(blood->Ok());
    for (int round = 0; round < 2; ++round) {
        Node* effect = ObjectPool::Spawn(blood, manager->poolTF.Get());
        auto* particles = effect->GetComponent<ParticleSystem>();
        harness.StepSeconds(0.2f);
        EXPECT_GT(particles->ParticleCount(), 0);
        // Emission ends at 0.3 s; the last particle lives 1 s more.
        harness.StepSeconds(1.0f);
        // At 1.2 s the last particles are still alive until about 1.3 s. A return tied to the 0.3
        // s duration alone would cut them off and fail here.
        EXPECT_FALSE(ObjectPool::IsPooled(effect)) << "round " << round;
        harness.StepSeconds(0.3f);
        EXPECT_TRUE(ObjectPool::IsPooled(effect)) << "round " << round;
    }
}

}  // namespace
}  // namespace kelvo::test
