// The spaces a pose turns and places limbs in: every answer is the transform's own to the last bit
// (a pose that drifted by one rounding from the old arithmetic would play a different match), and
// a known parent that a moved limb carries is worked out again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/LimbSpace.h"
#include "platform/Harness.h"

namespace kelvo::test {
namespace {

struct RigCase {
    const char* name;
    Vec3 rootScale;
    float rootTurn;
};

// A fighter-like tree: root > body > torso, with two arms on the torso, a leg on the body, and a
// hand under the first arm that has a limb of its own.
class LimbSpaceTest : public ::testing::TestWithParam<RigCase> {
protected:
    Harness harness{3};
    Node* root = nullptr;
    Node* body = nullptr;
    Node* torso = nullptr;
    Node* armA = nullptr;
    Node* armB = nullptr;
    Node* leg = nullptr;
    Node* hand = nullptr;
    Node* finger = nullptr;

    void SetUp() override {
        const RigCase& c = GetParam();
        root = Node::Create("Root");
        root->transform.localPosition = {-6.3f, 1.7f, 0.25f};
        root->transform.localScale = c.rootScale;
        root->transform.localRotation = c.rootTurn;
        body = Place(Node::Create("Body", root), {0.1f, 1.3f, 0.5f}, 7.5f);
        torso = Place(Node::Create("Torso", body), {0.05f, 1.1f, -0.125f}, -12.25f);
        armA = Place(Node::Create("ArmA", torso), {0.4f, 0.16f, 0}, 35);
        armB = Place(Node::Create("ArmB", torso), {-0.3f, 0.2f, 0.75f}, -70);
        leg = Place(Node::Create("Leg", body), {0.72f, -2.32f, 0}, -2.4f);
        hand = Place(Node::Create("Hand", armA), {1.27f, 0, 0}, 20);
        finger = Place(Node::Create("Finger", hand), {0.3f, 0.05f, 0}, 0);
    }
    static Node* Place(Node* n, Vec3 at, float turn) {
        n->transform.localPosition = at;
        n->transform.localRotation = turn;
        return n;
    }
    // The old way of turning a limb, written out from the transform's own calls.
    static float AngleByTransform(const Node* limb, Vec2 dir) {
        dir = limb->Parent()->transform.WorldMatrix().Inverse().ApplyVector(dir);
        return std::atan2(dir.y, dir.x) * Rad2Deg;
    }
};

TEST_P(LimbSpaceTest, TurnsAndPlacesExactlyAsTheTransformDoes) {
    LimbSpace space;
    const Vec2 dirs[] = {{0.6f, -0.8f}, {-1.3f, 0.2f}, {0.01f, 2.5f}};
    for (Node* limb : {armA, armB, leg, armA}) {
        for (Vec2 d : dirs) {
            const float expected = AngleByTransform(limb, d);
            space.PointAlong(limb, d);
            EXPECT_EQ(limb->transform.localRotation, expected) << limb->name;
        }
        // Placing: the Vec2 form keeps the world height, as Transform::SetPosition does.
        const Vec2 target{-4.1f, 2.9f};
        const Vec3 before = limb->transform.localPosition;
        limb->transform.SetPosition(target);
        const Vec3 expected = limb->transform.localPosition;
        limb->transform.localPosition = before;
        space.PlaceAt(limb, target);
        EXPECT_EQ(limb->transform.localPosition, expected) << limb->name;
    }
    // Two children of one parent read together, and apart.
    Vec3 a, b;
    LimbSpace::WorldPoints(armA, armB, a, b);
    EXPECT_EQ(a, armA->transform.GetPosition());
    EXPECT_EQ(b, armB->transform.GetPosition());
    LimbSpace::WorldPoints(armA, leg, a, b);
    EXPECT_EQ(b, leg->transform.GetPosition());
    EXPECT_EQ(LimbSpace::WorldZ(finger), finger->transform.GetPosition().z);
}

TEST_P(LimbSpaceTest, AParentCarriedByAMovedLimbIsWorkedOutAgain) {
    LimbSpace space;
    space.PointAlong(finger, {1, 1});  // knows the hand's matrix
    space.PointAlong(armB, {1, 0});    // and the torso's
    // Turning the first arm carries the hand, not the torso.
    space.PointAlong(armA, {-0.5f, 0.9f});
    EXPECT_EQ((space.PointAlong(finger, {0.2f, -1}), finger->transform.localRotation),
              AngleByTransform(finger, {0.2f, -1}));
    space.PlaceAt(armA, Vec2{-5, 3});
    EXPECT_EQ((space.PointAlong(finger, {-1, -1}), finger->transform.localRotation),
              AngleByTransform(finger, {-1, -1}));
    EXPECT_EQ((space.PointAlong(armB, {0.3f, 0.4f}), armB->transform.localRotation),
              AngleByTransform(armB, {0.3f, 0.4f}));
    // Moved by hand: the body carries the torso.
    body->transform.localRotation = 40;
    space.Moved(body);
    EXPECT_EQ((space.PointAlong(armB, {0.3f, 0.4f}), armB->transform.localRotation),
              AngleByTransform(armB, {0.3f, 0.4f}));
    // A zero direction leaves the limb as it is.
    const float turned = armB->transform.localRotation;
    space.PointAlong(armB, {0, 0});
    EXPECT_EQ(armB->transform.localRotation, turned);
}

INSTANTIATE_TEST_SUITE_P(Rigs, LimbSpaceTest,
                         ::testing::Values(RigCase{"Upright", {1, 1, 1}, 0},
                                           RigCase{"MirroredFacingLeft", {-1, 1, 1}, 0},
                                           RigCase{"ScaledAndTurned", {1.3f, 0.8f, 1}, 17.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo::test
