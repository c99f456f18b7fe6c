// Scroll views: a list dragged with the finger, gliding on after release and settling within
// its bounds, springing back from past an edge, and taps on entries that still work.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

using namespace kelvo;

namespace {

// A vertical list: a 600 x 400 window on a 600 x 2000 content that starts at its top.
struct ListScene : UiTestScene {
    ListScene() {
        back = AddImage("Viewport", {0, 0}, {600, 400});
        scroll = back->node->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = AddRect("Content", {}, {}, back->node);
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 2000};
        scroll->content = content;
        entry = AddButton("Entry", {}, {500, 150}, content->node);
        auto* entryRect = entry->GetComponent<RectTransform>();
        entryRect->anchorMin = entryRect->anchorMax = {0.5f, 1};  // 100 below the content's top
        entryRect->anchoredPosition = {0, -100};
        entry->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    // Drags the finger from `from` by `total` reference units over `frames` frames.
    void Drag(Vec2 from, Vec2 total, int frames) {
        Down(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            MoveTo(from + total * (float(i) / float(frames)));
            Step();
        }
        Up(from + total);
        Step();
    }
    float Y() const { return content->anchoredPosition.y; }

    Image* back;
    ScrollRect* scroll;
    RectTransform* content;
    Button* entry;
    int clicks = 0;
};

}  // namespace

TEST(UiScroll, DragScrollsTheListWhichGlidesOnAfterReleaseAndStopsWithinItsBounds) {
    ListScene s;
    EXPECT_EQ(s.scroll->GetComponent<RectMask2D>() != nullptr, true)
        << "the viewport clips its list";
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 1, 1e-4f) << "a fresh list shows its top";

    s.Drag({0, 100}, {0, 300}, 10);  // a quick flick upwards, starting on an entry
    float atRelease = s.Y();
    EXPECT_GT(atRelease, 200) << "the content follows the finger (less the first few pixels)";
    EXPECT_LE(atRelease, 300.5f);
    EXPECT_EQ(s.clicks, 0) << "a drag that began on an entry does not press it";
    EXPECT_GT(s.scroll->velocity.y, 0);

    s.Step(5);
    EXPECT_GT(s.Y(), atRelease + 50) << "inertia carries the list on after the finger lifts";
    s.Step(600);
    EXPECT_EQ(s.scroll->velocity.y, 0) << "and it comes to rest";
    EXPECT_GE(s.Y(), 0);
    EXPECT_LE(s.Y(), 1600 + 0.5f);
    float rest = s.Y();
    s.Step(30);
    EXPECT_EQ(s.Y(), rest);
}

TEST(UiScroll, ElasticEdgeSpringsBackAndClampedEdgeStopsDead) {
    ListScene s;
    s.Drag({0, 0}, {0, -300}, 10);  // pull the top of the list down, past its edge
    EXPECT_LT(s.Y(), -10) << "an elastic edge gives a little";
    EXPECT_GT(s.Y(), -300) << "but less than the finger moved";
    s.Step(120);
    EXPECT_NEAR(s.Y(), 0, 0.5f) << "and springs back to the top";

    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    s.Drag({0, 0}, {0, 2400}, 8);  // far past the bottom
    s.Step(120);
    EXPECT_NEAR(s.Y(), 1600, 0.5f);
    s.Drag({0, 0}, {0, -200}, 8);
    for (int i = 0; i < 60; ++i) {
        s.Step();
        ASSERT_GE(s.Y(), -0.01f);
        ASSERT_LE(s.Y(), 1600.01f);
    }
}

TEST(UiScroll, TapOnAnEntryStillClicksItAndNormalisedPositionMovesTheList) {
    ListScene s;
    s.Tap({0, 100});  // the entry sits 100 below the top of the window
    EXPECT_EQ(s.clicks, 1);

    s.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.Y(), 1600, 1e-2f) << "0 shows the bottom";
    s.Step();
    EXPECT_EQ(UiSystem::Get().Raycast(s.Screen({0, 100})), s.back);
    s.Tap({0, 100});
    EXPECT_EQ(s.clicks, 1) << "the entry scrolled out of the window takes no touches";
    s.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(s.Y(), 0, 1e-2f);
}

TEST(UiScroll, HorizontalListMovesOnlySideways) {
    UiTestScene s;
    Image* back = s.AddImage("Pages", {0, 0}, {600, 300});
    auto* scroll = back->node->AddComponent<ScrollRect>();
    scroll->vertical = false;
    RectTransform* content = s.AddRect("Content", {}, {}, back->node);
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {3000, 0};
    scroll->content = content;
    s.Step();
    s.Down({200, 0});
    s.Step();
    for (int i = 1; i <= 10; ++i) {
        s.MoveTo({200 - 40.0f * i, 30.0f * i});
        s.Step();
    }
    s.Up({-200, 300});
    s.Step(300);
    EXPECT_LT(content->anchoredPosition.x, -300);
    EXPECT_GE(content->anchoredPosition.x, -2400 - 0.5f);
    EXPECT_EQ(content->anchoredPosition.y, 0);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), -content->anchoredPosition.x / 2400, 1e-3f);
}
