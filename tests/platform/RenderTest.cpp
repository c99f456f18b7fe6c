// The renderer as the game uses it: a scene drawn offscreen, screenshots, mirroring, sorting and
// the camera's conversions.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "CaseNames.h"
#include "RenderTestSupport.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"

namespace kelvo::test {
namespace {

using RendererTest = RenderFixture;

TEST_F(RendererTest, ScreenshotOfAnOffscreenSceneIsAPngOfTheRequestedSizeWithContent) {
    // The fixture's renderer is released before the larger one is built; assigning directly would
    // construct the second while the first still exists.
    renderer.reset();
    renderer = std::make_unique<Renderer>(320, 180);
    Node* hill = Node::Create("hill");
    auto* shapes = hill->AddComponent<ShapeRenderer>();
    shapes->Add(Shape::GradientRect({0, 0}, {20, 10}, Color::Hex(0xD8F1FF), Color::Hex(0x6EC1F0)));
    shapes->Add(Shape::Polygon({{-8, -5}, {-3, -1}, {2, -2.5f}, {8, -5}}, Color::Hex(0x6DBE6A)));
    shapes->Add(Shape::Circle({3, 2}, 1, Color::Hex(0x1B1B1B)));
    // A see-through veil, as a panel's backdrop: the shot still shows what the screen shows.
    shapes->Add(Shape::Circle({-4, 1}, 2, Color{1, 1, 1, 0.4f}));
    Node* label = Node::Create("label");
    label->AddComponent<TextRenderer>()->text = "Kelvo";
    harness.Step(2, Harness::kFrame, true);

    const std::string path =
        (std::filesystem::path(testing::TempDir()) / "kelvo_render_shot.png").string();
    // A shot left by an earlier run would let the test pass without a new file being written.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer->Screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 180);
    // A PNG may load in another pixel layout, such as three bytes per pixel. The loop below reads
    // 32-bit words with alpha in the top byte, so the surface is converted first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    std::set<uint32_t> colours;
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found by byte arithmetic
        // before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            colours.insert(row[x]);
            // The veil's 0.4 alpha must be blended into the colours and not written out as the
            // file's own transparency.
            ASSERT_EQ(row[x] >> 24, 0xFFu) << "the frame is opaque at " << x << "," << y;
        }
    }
    EXPECT_GT(colours.size(), 20u) << "sky gradient, hill, head and text make many colours";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

TEST_F(RendererTest, ScreenshotIntoAMissingFolderFailsWithAnErrorLine) {
    // A frame is drawn first, so the folder is what the screenshot fails on, and the capture
    // starts afterwards.
    Render();
    Log::StartCapture();
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-folder-kelvo/shot.png"));
    EXPECT_TRUE(Log::CapturedContains("screenshot"));
    Log::StopCapture();
}

TEST_F(RendererTest, DrawingTwiceGivesTheSameFrame) {
    Node* n = Node::Create("figure");
    auto* s = n->AddComponent<ShapeRenderer>();
    s->Add(Shape::Line({-3, -2}, {3, 2}, 0.4f, Color::Hex(0xFF9F1C)));
    // The translucent circle gives away a frame that was not cleared: painted again over itself,
    // its coverage would rise from 0.6 to 0.84 and the pixels would differ.
    s->Add(Shape::Circle({0, 0}, 1.5f, Color::Hex(0x2EC4B6, 0.6f)));
    Renderer::Image first = Render();
    // RenderFrame is called directly to draw the unchanged scene a second time. The comparison is
    // exact, byte for byte.
    renderer->RenderFrame();
    EXPECT_EQ(first.pixels, renderer->ReadFrame().pixels);
}

// An asymmetric right triangle: the right angle at the left, the point to the right.
std::vector<Vec2> Wedge() {
    // The upright and level edges avoid pixel centres: 1.03 units is 10.3 pixels, while centres
    // lie at .5. No tie has to be broken along them, so the mirrored image can match exactly.
    return {{1.03f, -1.02f}, {3.97f, -1.02f}, {1.03f, 2.01f}};
}

TEST_F(RendererTest, AChildOfAMirroredParentLandsOnTheMirroredPixels) {
    Node* parent = Node::Create("fighter");
    Node* child = Node::Create("bow", parent);
    // The shape sits on the child while the test flips the parent, so the mirroring has to come
    // down through the node hierarchy.
    child->AddComponent<ShapeRenderer>()->Add(Shape::Polygon(Wedge(), Color::Hex(0xFF0000)));
    Renderer::Image plain = Render();
    ASSERT_TRUE(Near(At(plain, 1.5f, -0.5f), {255, 0, 0}));
    ASSERT_TRUE(IsBackground(At(plain, -1.5f, -0.5f)));

    // A negative scale also reverses the triangle's winding, so a renderer that drops back-facing
    // triangles would lose the shape here.
    parent->transform.localScale = {-1, 1, 1};
    Renderer::Image mirrored = Render();
    EXPECT_TRUE(Near(At(mirrored, -1.5f, -0.5f), {255, 0, 0}));
    EXPECT_TRUE(IsBackground(At(mirrored, 1.5f, -0.5f)));
    // Pixel for pixel: column x of one is column (width - 1 - x) of the other.
    int differing = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            lit += IsBackground(plain.At(x, y)) ? 0 : 1;
            differing += plain.At(x, y) != mirrored.At(kWidth - 1 - x, y) ? 1 : 0;
        }
    // The wedge covers about 445 pixels. Two blank frames would also mirror each other perfectly,
    // so a minimum is required.
    EXPECT_GT(lit, 300);
    EXPECT_EQ(differing, 0);
}

// Two squares in the order they are created, each with its layer and its order in that layer. The
// flag says whether the one created first is expected to cover the other.
struct SortCase {
    const char* what;
    const char* layerFirst;
    int orderFirst;
    const char* layerSecond;
    int orderSecond;
    bool firstOnTop;
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.what;
}

class SortingTest : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, TheRightShapeEndsOnTop) {
    const SortCase& c = GetParam();
    // Both squares have the same place and size, so the later drawn one hides the other completely
    // and a single probe near the middle tells which it was.
    auto square = [&](const char* layer, int order, uint32_t rgb) {
        auto* s = Node::Create("square")->AddComponent<ShapeRenderer>();
        s->sortingLayer = layer;
        s->orderInLayer = order;
        s->Add(Shape::RoundedRect({0, 0}, {4, 4}, 0, Color::Hex(rgb)));
    };
    square(c.layerFirst, c.orderFirst, 0xFF0000);
    square(c.layerSecond, c.orderSecond, 0x0000FF);
    // The case with an unknown layer logs a warning; the capture keeps it out of the test output.
    Log::StartCapture();
    Renderer::Image img = Render();
    Log::StopCapture();
    EXPECT_TRUE(Near(At(img, 0.2f, 0.2f), c.firstOnTop ? Rgb{255, 0, 0} : Rgb{0, 0, 255}))
        << c.what;
}

// Layers are compared first, then the order within the layer, then creation, with the later one on
// top. The unknown layer keeps its own order when it falls back: 1 against 0 puts the first square
// on top, where a tie would have favoured the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingTest,
    ::testing::Values(
        SortCase{"same layer and order: the later one", "Default", 0, "Default", 0, false},
        SortCase{"higher order in the layer", "Default", 5, "Default", 1, true},
        SortCase{"a later layer beats any order", "UI", -10, "Character", 100, true},
        SortCase{"an earlier layer stays under", "Background", 50, "Default", 0, false},
        SortCase{"an unknown layer draws as Default", "Nowhere", 1, "Default", 0, true}),
    kelvo::test::ByPrintedCase());

TEST_F(RendererTest, SortingLayersCanBeReplacedFromContent) {
    // The list runs from back to front and replaces the whole set. Default is put at index 1, so
    // the lookups below show that the fallback goes by name and not to the first entry.
    renderer->SetSortingLayers({"Front", "Default", "Back"});
    EXPECT_EQ(renderer->SortingLayerIndex("Back"), 2);
    Log::StartCapture();
    EXPECT_EQ(renderer->SortingLayerIndex("Missing"), 1);
    // The repeated lookup is deliberate: it has to give the same index without a second warning.
    EXPECT_EQ(renderer->SortingLayerIndex("Missing"), 1);
    std::vector<std::string> lines = Log::StopCapture();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Missing") != std::string::npos; }),
        1)
        << "an unknown layer is warned about once";
}

TEST_F(RendererTest, InactiveNodesAndDisabledDrawablesAreNotDrawn) {
    auto* shown = Node::Create("shown")->AddComponent<ShapeRenderer>();
    shown->Add(Shape::Circle({-5, 0}, 1, Color::Hex(0x00FF00)));
    Node* hidden = Node::Create("hidden");
    hidden->AddComponent<ShapeRenderer>()->Add(Shape::Circle({0, 0}, 1, Color::Hex(0xFF0000)));
    auto* off = Node::Create("off")->AddComponent<ShapeRenderer>();
    off->Add(Shape::Circle({5, 0}, 1, Color::Hex(0x0000FF)));
    // Two separate switches are tried: this one turns off the whole node, the next one a single
    // component on an active node.
    hidden->SetActive(false);
    off->SetEnabled(false);
    Renderer::Image img = Render();
    EXPECT_TRUE(Near(At(img, -5, 0), {0, 255, 0}));
    EXPECT_TRUE(IsBackground(At(img, 0, 0)));
    EXPECT_TRUE(IsBackground(At(img, 5, 0)));
    // The count shows that the other two were skipped, not drawn somewhere the probes miss.
    EXPECT_EQ(renderer->LastFrameStats().drawables, 1);
}

TEST_F(RendererTest, TintAndAlphaFadeAShapeRenderer) {
    auto* s = Node::Create("coin")->AddComponent<ShapeRenderer>();
    s->Add(Shape::Circle({0, 0}, 2, Color::White()));
    // The tint multiplies the shape's own colour, so white turns into exactly the tint.
    s->SetColor(Color(1, 1, 0, 1));
    EXPECT_TRUE(Near(At(Render(), 0, 0), {255, 255, 0}));
    // Half alpha over the black background gives 255 x 0.5, about 128, in red and green.
    s->SetColor(s->GetColor().WithAlpha(0.5f));
    EXPECT_TRUE(Near(At(Render(), 0, 0), {128, 128, 0}));
    // This alpha is a separate field from the one in the colour, which is still 0.5; at zero it
    // hides the shape by itself.
    s->alpha = 0;
    EXPECT_TRUE(IsBackground(At(Render(), 0, 0)));
}

TEST_F(RendererTest, CameraConversionsRoundTripAndMatchWhereThingsAreDrawn) {
    camera->transform->localPosition = {3, -2, -10};
    camera->orthographicSize = 4;
    const Vec2 screen{float(kWidth), float(kHeight)};
    // With this camera the view spans x from -5 to 11 and y from -6 to 2. The last two points lie
    // outside it, so the conversions must not clamp to the screen.
    for (Vec2 world : {Vec2{3, -2}, Vec2{0, 0}, Vec2{-7.5f, 1.25f}, Vec2{12, 9}}) {
        Vec2 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world, screen), screen);
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
    }
    Vec2 centre = camera->WorldToScreenPoint({3, -2}, screen);
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 1e-4f);
    EXPECT_NEAR(centre.y, kHeight / 2.0f, 1e-4f);
    // The top edge of the screen is orthographicSize above the camera.
    EXPECT_NEAR(camera->ScreenToWorldPoint({0, float(kHeight)}, screen).y, -2 + 4, 1e-4f);

    // A dot drawn at a world point shows at the screen point (origin bottom-left) the camera names.
    const Vec2 dotWorld{4.5f, -1};
    AddPaint([&](Painter& p) { p.Circle(dotWorld, 0.3f, Color::White()); });
    Renderer::Image img = Render();
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!IsBackground(img.At(x, y))) {
                // A pixel's centre is half a pixel in from its corner, and averaging the centres
                // finds the middle of the dot. Rows count down while screen points count up, hence
                // the flip in the next line.
                sx += x + 0.5;
                sy += kHeight - (y + 0.5);
                ++n;
            }
    ASSERT_GT(n, 0);
    // The view is 8 units high on 100 pixels, 12.5 per unit. The dot is 1.5 right of the camera
    // and 1 above it, so it belongs at (118.75, 62.5).
    Vec2 expect = camera->WorldToScreenPoint(dotWorld, screen);
    EXPECT_NEAR(sx / n, expect.x, 0.5);
    EXPECT_NEAR(sy / n, expect.y, 0.5);

    // Without an explicit size the conversions use the game's screen.
    Input::screenWidth = 1600;
    Input::screenHeight = 720;
    Vec2 touch = camera->WorldToScreenPoint({3 + 4, -2});
    // On a 720-pixel-high screen one unit is 720 / 8 = 90 pixels, so 4 units right of the camera
    // is 800 + 360 = 1160.
    EXPECT_NEAR(touch.x, 800 + 4 * 720 / 8.0f, 1e-3f);
    EXPECT_NEAR(camera->ViewSize().y, 8, 1e-5f);
}

TEST_F(RendererTest, MainCameraIsTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), camera);
    Camera* second = Node::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // A disabled camera is passed over but keeps its place, as the last check shows when it is
    // enabled again.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    Destroy(second->node);
    // The step lets the destruction take effect before the lookup, which then finds no enabled
    // camera.
    harness.Step();
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RendererTest, WithoutACameraTheFrameIsClearedAndStillDrawn) {
    Destroy(camera->node);
    harness.Step();
    AddPaint([](Painter& p) { p.Circle({0, 0}, 1, Color::White()); });
    Renderer::Image img = Render();
    // The corner shows that the frame was cleared. The circle in the middle shows that the world
    // origin still maps to the centre of the screen without a camera.
    EXPECT_TRUE(IsBackground(img.At(2, 2)));
    EXPECT_TRUE(Near(img.At(kWidth / 2, kHeight / 2), {255, 255, 255}));
}

TEST_F(RendererTest, AFailingDrawableCostsOnlyItsOwnPicture) {
    // The failing drawable is created first, so with equal sorting it is drawn before the circle.
    // An exception that escaped it would end the frame before the circle appeared.
    AddPaint([](Painter&) { throw std::runtime_error("broken outfit"); });
    AddPaint([](Painter& p) { p.Circle({0, 0}, 1, Color::White()); });
    Log::StartCapture();
    Renderer::Image img = Render();
    // The exception's own text has to reach the log, so that the drawable at fault can be found.
    EXPECT_TRUE(Log::CapturedContains("broken outfit"));
    Log::StopCapture();
    EXPECT_TRUE(Near(At(img, 0, 0), {255, 255, 255}));
}

}  // namespace
}  // namespace kelvo::test
