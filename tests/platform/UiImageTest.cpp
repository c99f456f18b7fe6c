// UI images: the geometry of fill amounts (bars and radial countdowns) and what a filled, masked
// or hidden image puts on screen, drawn through the real painter into a small surface.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/RectMask2D.h"

using namespace kelvo;

namespace {

// Adds up the areas of the pieces, so a region covered by two pieces counts twice and shows as too
// large a share. No pieces give 0.
float TotalArea(const std::vector<std::vector<Vec2>>& pieces) {
    float a = 0;
    for (auto& p : pieces) a += PolygonArea(p);
    return a;
}

// Starts inside out, so the first point replaces all four bounds; with no points it stays that way
// and matches no real extent.
struct Extent {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};

// Area alone cannot tell a fill from the left from one from the right; the bounds of all pieces
// together can.
Extent ExtentOf(const std::vector<std::vector<Vec2>>& pieces) {
    Extent e;
    for (auto& p : pieces)
        for (Vec2 q : p) {
            e.lo = {std::min(e.lo.x, q.x), std::min(e.lo.y, q.y)};
            e.hi = {std::max(e.hi.x, q.x), std::max(e.hi.y, q.y)};
        }
    return e;
}

struct FillCase {
    const char* name;
    FillMethod method;
    // Depends on the method: 0 is left, bottom or top and 1 is right, top or right for horizontal,
    // vertical and radial fills in turn.
    int origin;
    bool clockwise;
    float amount;
    float area;     // share of the square
    Extent extent;  // of the filled part, in the unit square
};

}  // namespace

TEST(UiFill, FillAmountLeavesTheRightShareOfASquareShowing) {
    const UiRect square{0, 0, 1, 1};
    const auto outline = ShapeOutline(ImageShape::Rect, square, 0, {}, 4);
    // Y grows upwards. The radial eighth is the triangle (0.5, 0.5), (0.5, 1), (1, 1) with area
    // 0.5 * 0.5 / 2 = 0.125; its extent equals that of the clockwise quarter from the top, so only
    // the area tells them apart.
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.3f,
         0.3f,
         {{0, 0}, {0.3f, 1}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.25f,
         0.25f,
         {{0.75f, 0}, {1, 1}}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0,
         true,
         0.6f,
         0.6f,
         {{0, 0}, {1, 0.6f}}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.1f, 0.1f, {{0, 0.9f}, {1, 1}}},
        {"radial quarter from the top, clockwise",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {{0.5f, 0.5f}, {1, 1}}},
        {"radial half from the top, clockwise",
         FillMethod::Radial360,
         0,
         true,
         0.5f,
         0.5f,
         {{0.5f, 0}, {1, 1}}},
        {"radial eighth from the top: a corner triangle",
         FillMethod::Radial360,
         0,
         true,
         0.125f,
         0.125f,
         {{0.5f, 0.5f}, {1, 1}}},
        {"radial quarter from the top, anticlockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {{0, 0.5f}, {0.5f, 1}}},
        {"radial quarter from the right, clockwise",
         FillMethod::Radial360,
         1,
         true,
         0.25f,
         0.25f,
         {{0.5f, 0}, {1, 0.5f}}},
        {"radial three quarters from the top",
         FillMethod::Radial360,
         0,
         true,
         0.75f,
         0.75f,
         {{0, 0}, {1, 1}}},
    };
    for (const FillCase& c : cases) {
        auto pieces = FillPieces(outline, square, c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-4f) << c.name;
        Extent e = ExtentOf(pieces);
        EXPECT_NEAR(e.lo.x, c.extent.lo.x, 1e-4f) << c.name;
        EXPECT_NEAR(e.lo.y, c.extent.lo.y, 1e-4f) << c.name;
        EXPECT_NEAR(e.hi.x, c.extent.hi.x, 1e-4f) << c.name;
        EXPECT_NEAR(e.hi.y, c.extent.hi.y, 1e-4f) << c.name;
    }
    // Zero and negative amounts must give an empty list, not pieces without area; an amount of 1
    // gives back the whole square.
    EXPECT_TRUE(FillPieces(outline, square, FillMethod::Radial360, 0, true, 0).empty());
    EXPECT_TRUE(FillPieces(outline, square, FillMethod::Horizontal, 0, true, -0.5f).empty());
    EXPECT_NEAR(TotalArea(FillPieces(outline, square, FillMethod::Radial360, 0, true, 1)), 1,
                1e-5f);
}

TEST(UiFill, RoundShapesFillByTheSameShares) {
    const UiRect r{-100, -20, 200, 40};
    auto bar = ShapeOutline(ImageShape::RoundedRect, r, 20, {}, 12);
    float whole = PolygonArea(bar);
    // Each round corner takes a 20 by 20 square less a quarter disc off the full 8000, about 343
    // in all, leaving about 7657. The outline has straight sides, hence the tolerance.
    EXPECT_NEAR(whole, 200 * 40 - (4 - kPi) * 400, 15) << "a track with fully round ends";
    // The cut falls at x = 0, where the bar is symmetric, so half the width is also half the area.
    // Near a round end the two shares would differ.
    EXPECT_NEAR(TotalArea(FillPieces(bar, r, FillMethod::Horizontal, 0, true, 0.5f)), whole * 0.5f,
                1e-2f);

    const UiRect dial{0, 0, 100, 100};
    auto circle = ShapeOutline(ImageShape::Circle, dial, 0, {}, 16);
    float disc = PolygonArea(circle);
    EXPECT_NEAR(disc, kPi * 2500, 2500 * 0.01f);
    // Measured against the polygon's own area; 1% is allowed because equal angles need not cut
    // equal areas from a shape with straight sides.
    EXPECT_NEAR(TotalArea(FillPieces(circle, dial, FillMethod::Radial360, 0, true, 0.3f)),
                disc * 0.3f, disc * 0.01f);
}

namespace {

// Draws the scene offscreen through the real renderer into a small software surface.
class UiRendering : public ::testing::Test {
protected:
    static constexpr int kW = 192, kH = 108;  // a tenth of the reference size
    UiTestScene scene{kW, kH};
    std::unique_ptr<Renderer> renderer;
    Renderer::Image frame;

    void SetUp() override {
        scene.camera->backgroundColor = Color::Black();
        renderer = std::make_unique<Renderer>(kW, kH);
        // A fatal failure here keeps the test body from running without a renderer.
        ASSERT_TRUE(renderer->IsReady());
    }
    // Needed before At, and again after a change to the scene, since At reads the stored frame.
    void Render() {
        renderer->RenderFrame();
        frame = renderer->ReadFrame();
    }
    // The colour drawn at a canvas point (reference units from the centre).
    uint32_t At(Vec2 canvasPoint) const {
        Vec2 px = scene.Screen(canvasPoint);
        // Screen y counts up from the bottom and frame rows down from the top: y = 54 is read from
        // row 108 - 1 - 54 = 53. The mask drops the top byte.
        return frame.At(int(px.x), kH - 1 - int(px.y)) & 0xFFFFFFu;
    }
};

}  // namespace

// No fill method or origin is set, so this also pins the defaults: horizontal, from the left. Each
// sample lies at least 50 units, five pixels, from an edge.
TEST_F(UiRendering, FilledBarShowsOnlyItsFilledShare) {
    Image* bar = scene.AddImage("Health", {0, 0}, {1000, 200});
    bar->color = Color::Hex(0x00FF00);
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.3f;  // left 300 of 1000: x from -500 to -200
    Render();
    EXPECT_EQ(At({-450, 0}), 0x00FF00u);
    EXPECT_EQ(At({-250, 0}), 0x00FF00u);
    EXPECT_EQ(At({-100, 0}), 0x000000u);
    EXPECT_EQ(At({400, 0}), 0x000000u);
}

TEST_F(UiRendering, RadialFillSweepsClockwiseFromTheTop) {
    Image* dial = scene.AddImage("Countdown", {0, 0}, {800, 800});
    dial->color = Color::Hex(0xFFD23F);
    dial->shape = ImageShape::Circle;
    dial->type = Image::Type::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillAmount = 0.25f;
    Render();
    // The three points lie about 212 units from the centre of a disc of radius 400, so black comes
    // from the fill and not from the shape.
    EXPECT_EQ(At({150, 150}), 0xFFD23Fu) << "upper right is swept first";
    EXPECT_EQ(At({-150, 150}), 0x000000u);
    EXPECT_EQ(At({150, -150}), 0x000000u);
}

TEST_F(UiRendering, MaskClipsItsChildrenAndHiddenOrFadedNodesDrawNothing) {
    Image* window = scene.AddImage("Viewport", {0, 0}, {400, 400});
    window->color = Color::Hex(0x202020);
    window->node->AddComponent<RectMask2D>();
    // Spans x -600 to 600 in a viewport that ends at 200, so at 400 only the mask keeps it out. It
    // reaches y = 100, so at 150 the viewport's own image shows.
    Image* wide = scene.AddImage("Item", {0, 0}, {1200, 200}, window->node);
    wide->color = Color::Hex(0xFF0000);
    Image* hidden = scene.AddImage("Hidden", {-700, 300}, {200, 200});
    hidden->color = Color::Hex(0x0000FF);
    hidden->node->SetActive(false);
    Image* faded = scene.AddImage("Faded", {700, 300}, {200, 200});
    faded->color = Color::Hex(0x0000FF);
    faded->node->AddComponent<CanvasGroup>()->alpha = 0;
    Render();
    EXPECT_EQ(At({0, 0}), 0xFF0000u);
    EXPECT_EQ(At({150, 0}), 0xFF0000u);
    EXPECT_EQ(At({400, 0}), 0x000000u) << "the item is cut at the viewport's edge";
    EXPECT_EQ(At({0, 150}), 0x202020u);
    EXPECT_EQ(At({-700, 300}), 0x000000u);
    EXPECT_EQ(At({700, 300}), 0x000000u);

    // Touches outside the mask miss what it cuts away, too.
    EXPECT_EQ(UiSystem::Get().Raycast(scene.Screen({400, 0})), nullptr);
    EXPECT_EQ(UiSystem::Get().Raycast(scene.Screen({150, 0})), wide);
}

TEST_F(UiRendering, GradientBlendsFromBottomToTopAndOutlinesSitInside) {
    Image* sky = scene.AddImage("Panel", {0, 0}, {1000, 800});
    sky->shape = ImageShape::Gradient;
    sky->cornerRadius = 0;
    sky->color = Color::Hex(0x000000);
    sky->gradientColor = Color::Hex(0x0000FF);
    sky->outlineWidth = 40;
    sky->outlineColor = Color::Hex(0xFFFFFF);
    Render();
    uint32_t low = At({0, -300}) & 0xFF, high = At({0, 300}) & 0xFF;
    EXPECT_LT(low, high);
    // The centre is halfway between 0 and 255 in blue, hence 127.5.
    EXPECT_NEAR(float(At({0, 0}) & 0xFF), 127.5f, 8);
    // The panel's edge is at -500, so an inside outline covers -500 to -460. One laid outside
    // would miss -485 and colour -530 instead.
    EXPECT_EQ(At({-485, 0}), 0xFFFFFFu);
    EXPECT_EQ(At({-530, 0}), 0x000000u);
}
