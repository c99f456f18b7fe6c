// The engine showcase: it builds headless, its figures stand until tapped, then fall apart.
#include <gtest/gtest.h>

#include "app/DemoRagdoll.h"
#include "app/DemoScene.h"
#include "platform/Harness.h"
#include "platform/render/Camera.h"

using namespace kelvo;

TEST(DemoScene, TappedFigureFallsAsARagdollAndTheOtherStands) {
    Harness h(3);
    RegisterDemoScene();
    SceneManager::LoadScene("demo");
    h.Step(30);
    auto figures = h.engine().FindAll<DemoRagdoll>();
    ASSERT_EQ(figures.size(), 2u);
    // Sorted out by name, so the test does not depend on the order in which FindAll returns the
    // two figures.
    DemoRagdoll* left = figures[0]->node->name == "FigureLeft" ? figures[0] : figures[1];
    DemoRagdoll* right = left == figures[0] ? figures[1] : figures[0];
    Node* head = left->node->Find("Head");
    float standingY = head->transform.GetPosition().y;
    // The 30 steps before let the scene settle; these 60 show that the head does not sag while
    // nobody touches it.
    h.Step(60);
    EXPECT_FLOAT_EQ(head->transform.GetPosition().y, standingY) << "held by its constraints";

    // The tap is a screen point, so the head's world position goes through the camera first. The
    // step between down and up gives the press a frame of its own.
    Vec2 screen = Camera::main()->WorldToScreenPoint(head->transform.GetPosition().xy());
    h.TouchDown(screen);
    h.Step();
    h.TouchUp(screen);
    h.Step(120);
    EXPECT_TRUE(left->fallen);
    EXPECT_FALSE(right->fallen);
    EXPECT_LT(head->transform.GetPosition().y, standingY - 1.0f) << "the head dropped under gravity";
}
