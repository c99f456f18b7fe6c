// The painter's shapes, checked on the pixels they produce.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "RenderTestSupport.h"
#include "CaseNames.h"

namespace kelvo::test {
namespace {

using PainterTest = RenderFixture;

std::vector<Vec2> LShape(bool clockwise) {
    std::vector<Vec2> p{{-4, -3}, {4, -3}, {4, -1}, {-2, -1}, {-2, 3}, {-4, 3}};
    if (clockwise) std::reverse(p.begin(), p.end());
    return p;
}

TEST_F(PainterTest, ConcavePolygonsFillTheirArmsAndLeaveTheNotchInEitherWinding) {
    for (bool clockwise : {false, true}) {
        // The lambda copies the winding flag, because the painting happens later, inside Render.
        auto* d = AddPaint([=](Painter& p) { p.Polygon(LShape(clockwise), Color::Hex(0xFF0000)); });
        Renderer::Image img = Render();
        // The two lit probes sit one in each arm, and the third sits in the open corner at (1, 1).
        // A fan of triangles from one vertex, or a hull around the points, would cover that
        // corner.
        EXPECT_TRUE(Near(At(img, 2, -2), {255, 0, 0})) << clockwise;
        EXPECT_TRUE(Near(At(img, -3, 2), {255, 0, 0})) << clockwise;
        EXPECT_TRUE(IsBackground(At(img, 1, 1))) << "the notch, clockwise " << clockwise;
        // 8 x 2 + 2 x 4 square units at 100 pixels each.
        EXPECT_NEAR(Count(img, [](uint32_t c) { return !IsBackground(c); }), 2400, 60);
        // The first winding's shape has to go before the next pass, or its pixels would hide a
        // second winding that draws nothing.
        Destroy(d->node);
    }
}

// Pixels of a translucent shape over black all have one colour when no triangle overlaps
// another and no seam is left between them.
void ExpectOneFlatColour(const Renderer::Image& img, const char* what, int minPixels) {
    std::set<uint32_t> colours;
    int lit = 0;
    for (uint32_t p : img.pixels)
        if ((p & 0xFFFFFF) != 0) {
            // The mask above drops the alpha byte, so a pixel counts as lit by its colour alone. A
            // doubly covered pixel or a blended seam adds a second entry to this set.
            colours.insert(p);
            ++lit;
        }
    // A shape that shrank to a few pixels would also have one colour, so a minimum area is asked
    // for as well.
    EXPECT_GE(lit, minPixels) << what;
    EXPECT_EQ(colours.size(), 1u) << what << ": overlapping or seamed triangles";
}

// One shape for the overlap check. The text names the case and also appears in the failure
// messages. The painting function receives the colour from the test, so a shape cannot opt out of
// being translucent.
struct FlatCase {
    const char* what;
    std::function<void(Painter&, Color)> paint;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FlatCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const FlatCase& c, std::ostream* os) {
    *os << c.what;
}

class TranslucentShapeTest : public RenderFixture,
                             public ::testing::WithParamInterface<FlatCase> {};

TEST_P(TranslucentShapeTest, NoTriangleOverlapsAnother) {
    // Half opacity makes overlap visible: over black, one layer gives 0.5 of the colour and two
    // give 0.5 + 0.5 x 0.5 = 0.75. An opaque colour would look the same under one triangle or
    // five.
    const Color half = Color::Hex(0x40C0FF, 0.5f);
    AddPaint([&](Painter& p) { GetParam().paint(p, half); });
    ExpectOneFlatColour(Render(), GetParam().what, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TranslucentShapeTest,
    ::testing::Values(
        FlatCase{"circle",
                 [](Painter& p, Color c) {
                     // The centre is off the pixel grid, so the circle's triangles do not meet the
                     // pixels symmetrically.
                     p.Circle({0.13f, 0.07f}, 3.3f, c);
                 }},
        FlatCase{"round-capped line",
                 [](Painter& p, Color c) {
                     p.Line({-5, -2}, {4, 3}, 1.1f, c);
                 }},
        FlatCase{"ring",
                 [](Painter& p, Color c) {
                     p.Ring({0, 0}, 3, 0.8f, c);
                 }},
        FlatCase{"tapered arc",
                 [](Painter& p, Color c) {
                     p.Arc({0, -2}, 4, 30, 150, 0.9f, c, 0.2f);
                 }},
        FlatCase{"rounded rect",
                 [](Painter& p, Color c) {
                     p.RoundedRect({0, 0}, {9, 5}, 1.2f, c);
                 }},
        FlatCase{"rounded outline",
                 [](Painter& p, Color c) {
                     p.RoundedRectOutline({0, 0}, {9, 5}, 1.2f, 0.6f, c);
                 }},
        FlatCase{"gently bending polyline",
                 [](Painter& p, Color c) {
                     // The bends turn by at most about 36 degrees, to alternating sides at first.
                     // On the inner side of each joint the neighbouring segments would cover the
                     // same pixels if they were drawn as separate bars.
                     const std::vector<Vec2> pts{{-6, -2}, {-3, -1}, {0, -1.5f}, {3, 0}, {6, 2}};
                     p.Polyline(pts, 0.7f, c);
                 }},
        FlatCase{"concave polygon", [](Painter& p, Color c) { p.Polygon(LShape(false), c); }}),
                         kelvo::test::ByPrintedCase());

TEST_F(PainterTest, RingsHaveHolesAndRoundedRectsRoundCorners) {
    AddPaint([](Painter& p) {
        p.Ring({-5, 0}, 2, 0.6f, Color::White());
        p.RoundedRect({3, 2}, {4, 2}, 0.9f, Color::White());
        p.RoundedRectOutline({3, -2.5f}, {4, 3}, 0.5f, 0.3f, Color::White());
    });
    Renderer::Image img = Render();
    EXPECT_TRUE(IsBackground(At(img, -5, 0))) << "ring centre";
    // This point is 2 units from the ring's centre, exactly its radius.
    EXPECT_FALSE(IsBackground(At(img, -3, 0))) << "ring band";
    EXPECT_FALSE(IsBackground(At(img, 3, 2))) << "rect centre";
    // The rect's corner is at (1, 3) and the probe is 0.05 inside both edges. The corner circle's
    // centre is (1.9, 2.1), about 1.2 away and so beyond the 0.9 radius; a square corner would
    // light it.
    EXPECT_TRUE(IsBackground(At(img, 1.05f, 2.95f))) << "rounded-off corner";
    EXPECT_TRUE(IsBackground(At(img, 3, -2.5f))) << "outline centre";
    EXPECT_FALSE(IsBackground(At(img, 3, -3.9f))) << "outline bottom edge, inside the bounds";
    // The bottom edge lies at -4. A 0.3 stroke centred on that edge would reach -4.15 and light
    // this point, so the pair of checks pins the stroke to the inner side.
    EXPECT_TRUE(IsBackground(At(img, 3, -4.1f))) << "nothing outside the bounds";
}

TEST_F(PainterTest, GradientsRunFromBottomToTopColour) {
    AddPaint([](Painter& p) {
        // The rect has the size of the whole view, so the first and last image rows show the two
        // end colours.
        p.GradientRect({0, 0}, {20, 10}, Color::Hex(0xD8F1FF), Color::Hex(0x6EC1F0));
    });
    Renderer::Image img = Render();
    // Image rows count downwards, so the last row is the bottom of the scene and row 0 the top.
    EXPECT_TRUE(Near(img.At(10, kHeight - 1), {0xD8, 0xF1, 0xFF}, 4));
    EXPECT_TRUE(Near(img.At(150, 0), {0x6E, 0xC1, 0xF0}, 4));
    Rgb mid = ToRgb(img.At(100, 50));
    // Halfway up, red should be (216 + 110) / 2 = 163, give or take 4.
    EXPECT_NEAR(mid.r, (0xD8 + 0x6E) / 2, 4);
    // The comparison is exact: if the rect's triangles interpolated differently, the row would
    // change colour where it crosses their shared edge.
    for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(img.At(x, 30), img.At(0, 30)) << "a row is one colour";
}

TEST_F(PainterTest, RoundCapsReachPastTheEndsButButtCapsStop) {
    AddPaint([](Painter& p) {
        // A width of 1 gives the round cap a radius of 0.5, so this line reaches x = 4.5 and
        // covers the probe at 4.35. The butt line below ends at 4, dark at 4.35 and still lit at
        // 3.9.
        p.Line({-4, 2}, {4, 2}, 1, Color::White(), LineCap::Round);
        p.Line({-4, -2}, {4, -2}, 1, Color::White(), LineCap::Butt);
    });
    Renderer::Image img = Render();
    EXPECT_FALSE(IsBackground(At(img, 4.35f, 2)));
    EXPECT_FALSE(IsBackground(At(img, -4.35f, 2)));
    EXPECT_TRUE(IsBackground(At(img, 4.35f, -2)));
    EXPECT_FALSE(IsBackground(At(img, 3.9f, -2)));
}

TEST_F(PainterTest, ATaperedArcIsThinAtItsTips) {
    // A bow's limb: an arc around the centre from the bottom to the top on the right.
    AddPaint([](Painter& p) { p.Arc({0, 0}, 4, -80, 80, 1.2f, Color::White(), 0.2f); });
    Renderer::Image img = Render();
    // Counts lit pixels along one row, which equals the stroke width only where the limb stands
    // upright. In the middle row that is 1.2 units, or 12 pixels.
    auto thickness = [&](int row) {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += IsBackground(img.At(x, row)) ? 0 : 1;
        return n;
    };
    const int middle = thickness(50);
    EXPECT_NEAR(middle, 12, 2);
    // Near the tip the limb leans, and at this height, about 72 degrees round, a row cuts it over
    // roughly three times its width. An arc of constant width would therefore count more here than
    // in the middle; being below the middle proves the taper.
    EXPECT_LT(thickness(PixelY(3.8f)), middle);
}

TEST_F(PainterTest, HairlinesStayOnePixelWide) {
    AddPaint([](Painter& p) {
        // The width is a hundredth of a pixel and the line runs 0.2 pixel away from the nearest
        // row's centre, so unwidened it would light nothing. Widened to one pixel it lights 12
        // units x 10 = 120 pixels.
        p.Line({-6, 0.03f}, {6, 0.03f}, 0.001f, Color::White(), LineCap::Butt);
    });
    Renderer::Image img = Render();
    int lit = Count(img, [](uint32_t c) { return (c & 0xFFFFFF) != 0; });
    EXPECT_NEAR(lit, 120, 2);
}

TEST_F(PainterTest, ClipRectsKeepDrawingInside) {
    AddPaint([](Painter& p) {
        // The arguments are two opposite corners, unlike the centre and size that the rect shapes
        // take. The circle of radius 4 covers this square out to its corners, so the clipped part
        // is a full 40 x 40 pixels.
        p.PushClipRect({-2, -2}, {2, 2});
        p.Circle({0, 0}, 4, Color::White());
        p.PushClipRect({1, 1}, {9, 9});  // nested: only the overlap
        p.Circle({1.5f, 1.5f}, 0.3f, Color::Hex(0xFF0000));
        // This circle is inside the inner clip rect but outside the outer one. It would show if a
        // nested push replaced the clip instead of intersecting it with the current one.
        p.Circle({5, 4}, 1, Color::Hex(0xFF0000));
        p.PopClipRect();
        p.PopClipRect();
        // Drawn after both pops, with a radius of 1: pi x 100 is the 314 in the pixel count below.
        p.Circle({7, 0}, 1, Color::White());
    });
    Renderer::Image img = Render();
    EXPECT_FALSE(IsBackground(At(img, 1.9f, 0)));
    EXPECT_TRUE(IsBackground(At(img, 2.1f, 0)));
    EXPECT_TRUE(Near(At(img, 1.5f, 1.5f), {255, 0, 0}));
    EXPECT_TRUE(IsBackground(At(img, 5, 4)));
    EXPECT_FALSE(IsBackground(At(img, 7, 0))) << "clipping ends with the last pop";
    // The clipped square of the big circle plus the whole circle outside.
    EXPECT_NEAR(Count(img, [](uint32_t c) { return (c & 0xFFFFFF) != 0; }), 1600 + 314, 12);
}

// A frame full of the game's kinds of shapes, drawn both by the painter's own rasterizer and by
// SDL_RenderGeometry (what an accelerated window uses): they must agree away from edge pixels.
TEST_F(PainterTest, TheDirectRasterizerAgreesWithSdlGeometry) {
    AddPaint([](Painter& p) {
        p.GradientRect({0, 0}, {20, 10}, Color::Hex(0xD8F1FF), Color::Hex(0x6EC1F0));
        p.Polygon(std::vector<Vec2>{{-10, -5}, {-6, -1}, {-1, -2.5f}, {3, -0.5f}, {10, -5}},
                  Color::Hex(0x6DBE6A));
        p.Circle({-4, 3}, 1.1f, Color::White().WithAlpha(0.85f));
        p.Circle({-3, 3.2f}, 1.3f, Color::White().WithAlpha(0.85f));
        p.Line({2, -2}, {3, 1}, 0.18f, Color::Hex(0x1B1B1B));
        p.Arc({6, 0}, 2, -70, 70, 0.3f, Color::Hex(0x8B5A2B), 0.05f);
        p.RoundedRect({0, 3}, {5, 2}, 0.5f, Color::Hex(0x1E2A44, 0.9f));
        p.RoundedRectOutline({0, 3}, {5, 2}, 0.5f, 0.15f, Color::Hex(0x3A4A6A));
        const std::vector<Vec2> trail{{-8, 0}, {-6, 1}, {-4, 1.5f}, {-2, 1.4f}};
        const std::vector<float> widths{0.05f, 0.2f, 0.3f, 0.4f};
        const std::vector<Color> colors{Color::Hex(0xFF7A1A, 0), Color::Hex(0xFF7A1A, 0.4f),
                                        Color::Hex(0xFF7A1A, 0.8f), Color::Hex(0xFF7A1A, 1)};
        // The strip takes one width and one colour per point, so the three lists have the same
        // length. The trail starts fully transparent, which makes both ways of drawing interpolate
        // alpha as well as colour.
        p.Strip(trail, widths, colors);
    });
    Renderer::Image own = Render();
    // The switch belongs to the painter and holds until it is set again, so it is turned back on
    // after the second frame.
    renderer->GetPainter().SetDirectRasterization(false);
    Renderer::Image sdl = Render();
    renderer->GetPainter().SetDirectRasterization(true);
    int differ = 0;
    for (size_t i = 0; i < own.pixels.size(); ++i) {
        Rgb a = ToRgb(own.pixels[i]), b = ToRgb(sdl.pixels[i]);
        // A channel may be off by 6 for rounding in blending and gradients. Edge pixels, where the
        // two may choose coverage differently, are allowed for by the limit on the count, 400 of
        // 20000 pixels.
        if (std::abs(a.r - b.r) > 6 || std::abs(a.g - b.g) > 6 || std::abs(a.b - b.b) > 6) ++differ;
    }
    EXPECT_LT(differ, int(own.pixels.size() / 50)) << "more than 2% of the pixels differ";
}

TEST_F(PainterTest, BrokenGeometryDrawsNothingWrongAndNeverCrashes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddPaint([=](Painter& p) {
        p.Line({nan, 0}, {1, 1}, 0.2f, Color::White());
        p.Circle({0, 0}, -1, Color::White());
        // The centre is about 1.4e9 units away and the radius 1e8, so the circle ends far from the
        // view even though its numbers are finite.
        p.Circle({1e9f, -1e9f}, 1e8f, Color::White());
        p.Polygon(std::vector<Vec2>{{0, 0}, {1, 0}}, Color::White());
        p.Polygon(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 0}, {2, 0}}, Color::White());  // no area
        p.Polyline(std::vector<Vec2>{{0, 0}, {0, 0}, {0, 0}}, 0.3f, Color::White());
        p.Arc({0, 0}, 2, 10, 10, 0.4f, Color::White());
        // Index 7 points past the three vertices, so the triangle has to be dropped without
        // reading them.
        p.Mesh(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}, std::vector<Color>(3, Color::White()),
               std::vector<int>{0, 1, 7});
    });
    Renderer::Image img = Render();
    // The far circle's edge crosses nothing on screen; the doubled-up polyline is one dot.
    const int lit = Count(img, [](uint32_t c) { return (c & 0xFFFFFF) != 0; });
    // A dot 0.3 wide covers about 7 pixels, which fits the limit. The mesh's triangle would add
    // about 50 and a circle of radius 1 about 314, so either one being drawn by mistake breaks it.
    EXPECT_LT(lit, 20);
}

TEST_F(PainterTest, ABrokenTransformDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddPaint([=](Painter& p) {
        p.SetTransform({nan, 0, 0, nan, 0, 0});
        // The clip rect is pushed under the NaN transform, so its corners are broken too.
        // Comparisons with NaN are false, which lets it slip past ordinary range checks; shape,
        // clip and text are all tried for that reason.
        p.PushClipRect({0, 0}, {1, 1});
        p.Circle({0, 0}, 1, Color::White());
        TextStyle style;
        style.fontSize = 3;
        p.Text("lost", {0, 0}, style);
        p.PopClipRect();
    });
    EXPECT_EQ(Count(Render(), [](uint32_t c) { return !IsBackground(c); }), 0);
}

TEST_F(PainterTest, ASelfCrossingOutlineStillDraws) {
    AddPaint([](Painter& p) {
        // The second and fourth edges cross near (0.33, 0.22), so no triangulation of a simple
        // polygon fits. The two lobes together are about 12 square units, or 1200 pixels; the
        // check asks for 200, which leaves open how the crossing is filled.
        p.Polygon(std::vector<Vec2>{{-3, -2}, {3, 2}, {3, -2}, {0, 0.5f}, {-3, 2}}, Color::White());
    });
    Renderer::Image img = Render();
    EXPECT_GT(Count(img, [](uint32_t c) { return (c & 0xFFFFFF) != 0; }), 200);
}

}  // namespace
}  // namespace kelvo::test
