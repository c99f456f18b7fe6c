// UI layout: reference units scaled to the window by its height, anchors stretching with the
// window's aspect, nested and stretched rectangles, and the canvas living in camera space so
// a UI element's world position is a world point.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

using namespace kelvo;

namespace {

void ExpectPixel(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
}

struct Window {
    int width, height;
};

class UiAnchors : public ::testing::TestWithParam<Window> {};

}  // namespace

TEST_P(UiAnchors, StretchedChildFollowsItsParentAndReferenceUnitsLandOnTheRightPixels) {
    const Window w = GetParam();
    UiTestScene s(w.width, w.height, {3, -2});  // a camera away from the origin changes nothing
    const float scale = float(w.height) / 1080.0f;
    EXPECT_FLOAT_EQ(s.canvas->ScaleFactor(), scale);
    EXPECT_NEAR(s.canvas->Size().x, float(w.width) / scale, 1e-3f);
    EXPECT_FLOAT_EQ(s.canvas->Size().y, 1080);

    RectTransform* panel = s.AddRect("Panel", {100, 50}, {800, 400});
    RectTransform* inner = s.AddRect("Inner", {}, {}, panel->node);
    inner->Stretch(20);
    RectTransform* corner = s.AddRect("Coins", {}, {}, s.canvasNode);
    corner->Place({1, 1}, {-48, -48}, {300, 90});  // the coin counter, 48 from the top-right edges
    RectTransform* bar = s.AddRect("TopBar", {}, {}, s.canvasNode);
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->anchoredPosition = {0, -48};
    bar->sizeDelta = {-96, 120};  // full width less the margins
    UiSystem::Get().UpdateLayout();

    EXPECT_EQ(inner->Size(), Vec2(760, 360));
    Vec2 c[4];
    inner->GetWorldCorners(c);
    const Vec2 mid{w.width * 0.5f, w.height * 0.5f};
    ExpectPixel(s.ScreenOfWorld(c[0]), mid + Vec2{(100 - 380) * scale, (50 - 180) * scale},
                "inner lower-left");
    ExpectPixel(s.ScreenOfWorld(c[2]), mid + Vec2{(100 + 380) * scale, (50 + 180) * scale},
                "inner upper-right");

    corner->GetWorldCorners(c);
    ExpectPixel(s.ScreenOfWorld(c[2]), {w.width - 48 * scale, w.height - 48 * scale},
                "coins upper-right");
    ExpectPixel(s.ScreenOfWorld(c[0]), {w.width - 348 * scale, w.height - 138 * scale},
                "coins lower-left");

    bar->GetWorldCorners(c);
    ExpectPixel(s.ScreenOfWorld(c[1]), {48 * scale, w.height - 48 * scale}, "bar upper-left");
    ExpectPixel(s.ScreenOfWorld(c[3]), {w.width - 48 * scale, w.height - 168 * scale},
                "bar lower-right");

    // The answer to "where is this on screen" matches where touches find it.
    int clicks = 0;
    inner->node->AddComponent<Image>();
    inner->node->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    s.Step();
    s.harness().TouchDown(mid + Vec2{(100 + 370) * scale, (50 - 170) * scale});
    s.Step();
    s.harness().TouchUp(mid + Vec2{(100 + 370) * scale, (50 - 170) * scale});
    s.Step();
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, UiAnchors,
                         ::testing::Values(Window{1920, 1080}, Window{1280, 720},
                                           Window{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(UiLayout, ResizingTheWindowReflowsStretchedElements) {
    UiTestScene s(1920, 1080);
    RectTransform* full = s.AddRect("Backdrop", {}, {});
    full->Stretch();
    UiSystem::Get().UpdateLayout();
    EXPECT_EQ(full->Size(), Vec2(1920, 1080));
    Input::screenWidth = 2400;
    s.Step();
    EXPECT_EQ(full->Size(), Vec2(2400, 1080));
}

TEST(UiLayout, ElementMovedThroughItsTransformKeepsThatPlace) {
    // A health bar is hung under a fighter by its world position, then laid out like any element.
    UiTestScene s;
    RectTransform* bar = s.AddRect("HealthBar", {0, 0}, {200, 30});
    bar->transform->localScale = {0.5f, 0.6f, 1};
    s.Step();
    bar->transform->SetPosition(Vec2{2.5f, -1.5f});
    s.Step(2);
    Vec3 at = bar->transform->GetPosition();
    EXPECT_NEAR(at.x, 2.5f, 1e-4f);
    EXPECT_NEAR(at.y, -1.5f, 1e-4f);
    // 1080 reference units span the camera's 10 world units.
    EXPECT_NEAR(bar->anchoredPosition.x, 2.5f * 108, 1e-2f);
    EXPECT_NEAR(bar->anchoredPosition.y, -1.5f * 108, 1e-2f);
    Vec2 c[4];
    bar->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 200 * 0.5f / 108, 1e-4f)
        << "world width follows the node's own scale";

    // And an anchored move afterwards wins again.
    bar->anchoredPosition = {0, 0};
    s.Step();
    EXPECT_NEAR(bar->transform->GetPosition().x, 0, 1e-5f);

    // A fresh copy placed by position before it was ever laid out stays there too.
    RectTransform* fresh = s.AddRect("DamageNumber", {300, 300}, {100, 50});
    fresh->transform->SetPosition(Vec2{-4, 2});
    s.Step();
    EXPECT_NEAR(fresh->transform->GetPosition().x, -4, 1e-4f);
    EXPECT_NEAR(fresh->transform->GetPosition().y, 2, 1e-4f);
}

TEST(UiLayout, UiElementsTweenLikeAnyNode) {
    UiTestScene s;
    Image* panel = s.AddImage("Panel", {0, -1200}, {800, 600});
    RectTransform* rt = panel->GetComponent<RectTransform>();
    UiTweens::AnchoredMove(rt, {0, 0}, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Fade(panel, 0.25f, 0.5f).SetEase(Ease::Linear);
    Tweens::Scale(panel->node, 2.0f, 0.5f).SetEase(Ease::Linear);
    s.Step(15);  // a quarter second: halfway
    EXPECT_NEAR(rt->anchoredPosition.y, -600, 1);
    EXPECT_NEAR(panel->color.a, 0.625f, 0.01f);
    s.Step(30);
    EXPECT_EQ(rt->anchoredPosition, Vec2(0, 0));
    EXPECT_NEAR(panel->transform->GetPosition().y, 0, 1e-5f);
    EXPECT_FLOAT_EQ(panel->color.a, 0.25f);
    EXPECT_FLOAT_EQ(panel->transform->localScale.x, 2);
    Vec2 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 1600.0f / 108, 1e-3f)
        << "a scaled element covers more of the world";

    // Destroying the element stops its tweens without a fault.
    UiTweens::AnchoredMoveX(rt, 500, 1);
    Destroy(panel->node);
    s.Step(90);
}

TEST(UiLayout, CanvasFollowsTheCamera) {
    UiTestScene s;
    RectTransform* panel = s.AddRect("Panel", {0, 0}, {100, 100});
    s.camera->transform->localPosition = {7, 1, -10};
    s.camera->orthographicSize = 10;
    s.Step();
    EXPECT_NEAR(panel->transform->GetPosition().x, 7, 1e-4f);
    EXPECT_NEAR(panel->transform->GetPosition().y, 1, 1e-4f);
    Vec2 c[4];
    panel->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 100.0f * 20 / 1080, 1e-4f);
}

TEST(UiLayout, OffsetsMoveOneEdgeAndKeepTheOther) {
    UiTestScene s;
    RectTransform* r = s.AddRect("Panel", {0, 0}, {400, 200});
    r->pivot = {0, 0};
    r->anchoredPosition = {10, 20};
    r->SetOffsetMax({500, 300});
    EXPECT_EQ(r->OffsetMin(), Vec2(10, 20));
    EXPECT_EQ(r->sizeDelta, Vec2(490, 280));
    r->SetOffsetMin({0, 0});
    EXPECT_EQ(r->OffsetMax(), Vec2(500, 300));
    EXPECT_EQ(r->anchoredPosition, Vec2(0, 0));
}
