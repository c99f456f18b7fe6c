// Line and trail renderers.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace kelvo::test {
namespace {

using LineTest = RenderFixture;

// Renders lines and trails and looks at single pixels to see where they were drawn. Line tests set
// points by hand and change the node's transform between renders, while trail tests move a node
// and step the harness, since a trail gathers its points as frames pass.
TEST_F(LineTest, ABowStringOfThreePointsInLocalSpaceMovesAndMirrorsWithItsNode) {
    Node* bow = Node::Create("bow");
    auto* line = bow->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositionCount(3);
    line->SetPosition(0, {1, 3});
    line->SetPosition(1, {-1, 0});  // the nock, pulled back
    line->SetPosition(2, {1, -3});
    line->SetPosition(7, {9, 9});  // out of range: ignored
    line->width = 0.3f;
    EXPECT_EQ(line->positionCount(), 3);
    Renderer::Image img = Render();
    EXPECT_FALSE(IsBackground(At(img, -1, 0)));
    // A straight string between the two ends would cross (1, 0); the bend through the middle point
    // leaves it empty.
    EXPECT_TRUE(IsBackground(At(img, 1, 0)));

    // The nock's local x of -1 lands at 4 + (-1)(-1) = 5.
    bow->transform.localPosition = {4, 0, 0};
    bow->transform.localScale = {-1, 1, 1};
    img = Render();
    EXPECT_FALSE(IsBackground(At(img, 5, 0))) << "the nock follows the mirrored bow";
    EXPECT_TRUE(IsBackground(At(img, -1, 0)));

    line->useWorldSpace = true;
    img = Render();
    EXPECT_FALSE(IsBackground(At(img, -1, 0))) << "world points ignore the node";
}

TEST_F(LineTest, ATrailFollowsTheNodeAndFadesOutWhenItStops) {
    Node* arrow = Node::Create("arrow");
    auto* trail = arrow->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.1f;
    // Half a second of flight to the right, a quarter of a unit per frame.
    for (int i = 0; i < 30; ++i) {
        // The flight ends at x = 1.25. A trail of 0.25 s is 15 frames, or 3.75 units, so it
        // reaches back to about -2.5: 0 is covered and -5 is not.
        arrow->transform.localPosition = {-6 + i * 0.25f, 0, 0};
        harness.Step();
    }
    EXPECT_GT(trail->PointCount(), 10);
    EXPECT_LE(trail->PointCount(), 17) << "points older than the trail time are gone";
    Renderer::Image img = Render();
    EXPECT_FALSE(IsBackground(At(img, 0, 0))) << "behind the arrow";
    EXPECT_TRUE(IsBackground(At(img, -5, 0))) << "the oldest part has expired";

    // Twice the trail time, so the points from the flight have all expired.
    harness.StepSeconds(0.5f);  // resting: nothing new is recorded
    EXPECT_LE(trail->PointCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
    img = Render();
    EXPECT_EQ(Count(img, [](uint32_t c) { return !IsBackground(c); }), 0);
}

TEST_F(LineTest, ATrailForgetsWhereItWasWhenRespawned) {
    Node* arrow = Node::Create("arrow");
    auto* trail = arrow->AddComponent<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        arrow->transform.localPosition = {float(i), 0, 0};
        harness.Step();
    }
    arrow->SetActive(false);
    // Moved while inactive; a remembered point would draw a streak from (4, 0) to here.
    arrow->transform.localPosition = {-8, 3, 0};
    arrow->SetActive(true);
    harness.Step();
    EXPECT_EQ(trail->PointCount(), 1);
}

}  // namespace
}  // namespace kelvo::test
