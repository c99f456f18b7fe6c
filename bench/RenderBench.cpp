// Drawing cost of a busy frame at 1600 x 720 on the software renderer (the slowest path the game
// has): 500 shapes, 50 texts and 200 live particles. Budget: 4 ms per frame, median.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"

namespace kelvo {
namespace {

// The renderer and Input must agree on the size, so both take it from here.
constexpr int kWidth = 1600, kHeight = 720;

// Tallied while the scene is built, so it tells what was added, not what a frame drew.
struct Counts {
    int shapes = 0, texts = 0;
};

// Puts one node with one ShapeRenderer into the scene and adds its shapes to the tally. Shape
// coordinates are relative to the node, and a scaleX of -1 mirrors them. The renderer is returned
// for callers that still want to change the node.
ShapeRenderer* Shapes(const char* name, Vec2 at, const char* layer, Counts& counts,
                      std::initializer_list<Shape> shapes, float scaleX = 1) {
    Node* n = Node::Create(name);
    n->transform.localPosition = {at.x, at.y, 0};
    n->transform.localScale = {scaleX, 1, 1};
    auto* s = n->AddComponent<ShapeRenderer>();
    s->sortingLayer = layer;
    for (const Shape& shape : shapes) s->Add(shape);
    counts.shapes += int(shapes.size());
    return s;
}

// Returns a closed outline: the bottom right corner, the bottom left corner, then 25 ridge points
// from x = -12 to 12. Going round in this order keeps the edges from crossing. The sine factor
// stays between 0.2 and 1, so a base of -2.5 and a height of 2.2 give a ridge between -2.06 and
// -0.3.
std::vector<Vec2> Hill(float base, float height, float phase) {
    std::vector<Vec2> p{{12, -6}, {-12, -6}};
    for (int i = 0; i <= 24; ++i) {
        float x = -12 + i;
        p.push_back({x, base + height * (0.6f + 0.4f * std::sin(x * 0.5f + phase))});
    }
    return p;
}

// Adds one text on the UI layer and counts it. Without the outline flag the effect keeps its
// default.
void TextAt(const std::string& text, Vec2 at, float size, bool bold, bool outline, Counts& counts) {
    Node* n = Node::Create("text");
    n->transform.localPosition = {at.x, at.y, 0};
    auto* t = n->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->weight = bold ? FontWeight::Bold : FontWeight::Regular;
    t->sortingLayer = "UI";
    if (outline) t->effect = TextEffect::Outline;
    ++counts.texts;
}

// The busiest scene the game shows: sky, hills, clouds, two platforms, ten archers with bows,
// forty arrows in flight, coins, hint dots, HUD panels with bars, texts and blood.
Counts BuildScene() {
    Counts c;
    Node* cam = Node::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    // This is half the height of the view. The view is 10 units tall and, at 1600 x 720, about
    // 22.2 wide, so the sky of 23 by 10 covers it.
    camera->orthographicSize = 5;

    Shapes("sky", {0, 0}, "Background", c,
           {Shape::GradientRect({0, 0}, {23, 10}, Color::Hex(0xD8F1FF), Color::Hex(0x6EC1F0)),
            Shape::Circle({7, 3.2f}, 0.9f, Color::Hex(0xFFE9A8)),
            Shape::Polygon(Hill(-2.5f, 2.2f, 0), Color::Hex(0x8FD18B)),
            Shape::Polygon(Hill(-3.2f, 1.6f, 2), Color::Hex(0x6DBE6A)),
            Shape::RoundedRect({0, -4.4f}, {23, 1.4f}, 0, Color::Hex(0x4E9A4A)),
            Shape::RoundedRect({0, -5.4f}, {23, 0.8f}, 0, Color::Hex(0x8B5A2B))});
    // Each cloud is five overlapping translucent circles, so the same pixels are blended several
    // times.
    for (int i = 0; i < 6; ++i) {
        const Color white = Color::White().WithAlpha(0.85f);
        Shapes("cloud", {-9 + 3.4f * i, 2.5f + 0.4f * float(i % 2)}, "Background", c,
               {Shape::Circle({0, 0}, 0.6f, white), Shape::Circle({0.6f, 0.2f}, 0.7f, white),
                Shape::Circle({1.2f, 0}, 0.5f, white), Shape::Circle({0.3f, -0.2f}, 0.5f, white),
                Shape::Circle({0.9f, -0.2f}, 0.5f, white)});
    }
    for (float side : {-1.0f, 1.0f}) {
        Shapes("platform", {side * 8, -2.6f}, "Default", c,
               {Shape::RoundedRect({0, 0}, {3.2f, 0.5f}, 0.12f, Color::Hex(0xA06A3A)),
                Shape::RoundedRectOutline({0, 0}, {3.2f, 0.5f}, 0.12f, 0.06f, Color::Hex(0x6E4523)),
                Shape::Line({-1.2f, -0.2f}, {-1.2f, 0.2f}, 0.04f, Color::Hex(0x6E4523)),
                Shape::Line({-0.4f, -0.2f}, {-0.4f, 0.2f}, 0.04f, Color::Hex(0x6E4523)),
                Shape::Line({0.4f, -0.2f}, {0.4f, 0.2f}, 0.04f, Color::Hex(0x6E4523)),
                Shape::Line({1.2f, -0.2f}, {1.2f, 0.2f}, 0.04f, Color::Hex(0x6E4523))});
    }
    const Color ink = Color::Hex(0x1B1B1B);
    for (int i = 0; i < 10; ++i) {
        // The first five stand on the left at x = -4 to -7.6, the others at the same distances on
        // the right. The shapes are drawn facing right, and passing -side as the scale mirrors the
        // right-hand group, so both groups face the middle.
        const float side = i < 5 ? -1.0f : 1.0f;
        Shapes("fighter", {side * (4 + 0.9f * float(i % 5)), -1.3f}, "Character", c,
               {Shape::Circle({0, 1.05f}, 0.45f * 0.5f, ink),
                Shape::Line({0, 0.8f}, {0, 0}, 0.18f, ink),
                Shape::Line({0, 0.65f}, {0.45f, 0.45f}, 0.18f, ink),
                Shape::Line({0, 0.65f}, {0.35f, 0.75f}, 0.18f, ink),
                Shape::Line({0, 0}, {-0.25f, -0.7f}, 0.18f, ink),
                Shape::Line({0, 0}, {0.25f, -0.7f}, 0.18f, ink),
                Shape::Arc({0.2f, 0.6f}, 0.6f, -70, 70, 0.09f, Color::Hex(0x8B5A2B), 0.02f),
                Shape::Polyline({{0.4f, 1.16f}, {0.1f, 0.6f}, {0.4f, 0.04f}}, 0.015f,
                                Color::Hex(0xEEEEEE))},
               -side);
    }
    // The arrows lie along a sine wave from x = -8 to 7.6, no higher or lower than 1.5.
    for (int i = 0; i < 40; ++i) {
        const float x = -8 + 0.4f * float(i), y = 1.5f * std::sin(0.3f * float(i));
        auto* arrow = Shapes(
            "arrow", {x, y}, "Arrow", c,
            {Shape::Line({-0.45f, 0}, {0.45f, 0}, 0.05f, Color::Hex(0x6E4523)),
             Shape::Polygon({{0.45f, -0.07f}, {0.62f, 0}, {0.45f, 0.07f}}, Color::Hex(0x888888)),
             Shape::Line({-0.45f, 0}, {-0.6f, 0.1f}, 0.03f, Color::Hex(0xE63946)),
             Shape::Line({-0.45f, 0}, {-0.6f, -0.1f}, 0.03f, Color::Hex(0xE63946))});
        // Steps of 9 degrees take the forty arrows from 0 to 351, so the lines are drawn at many
        // slopes and not just along the axes.
        arrow->node->transform.localRotation = float(i * 9);
    }
    // Thirty coins in three rows, at y = -3.7, -3.5 and -3.3, each a disc with a ring on its edge.
    for (int i = 0; i < 30; ++i)
        Shapes("coin", {-7 + 0.5f * float(i), -3.7f + 0.2f * float(i % 3)}, "Effect", c,
               {Shape::Circle({0, 0}, 0.16f, Color::Hex(0xFFD23F)),
                Shape::Ring({0, 0}, 0.16f, 0.04f, Color::Hex(0xC99A1A))});
    // The radius grows from 0.04 to about 0.08 along the row, so the dots are not eighty copies of
    // one size.
    for (int i = 0; i < 80; ++i)
        Shapes("hint", {-6 + 0.15f * float(i), 0.8f * std::sin(0.1f * float(i))}, "Effect", c,
               {Shape::Circle({0, 0}, 0.04f + 0.0005f * float(i), Color::White().WithAlpha(0.8f))});
    // Panels are 1.8 wide and 2 apart, which leaves a gap of 0.2. The translucent black rectangle
    // comes first and slightly offset, so it shows as a shadow beneath the panel.
    for (int i = 0; i < 10; ++i) {
        const Vec2 at{-9 + 2 * float(i), 4.1f};
        Shapes("panel", at, "UI", c,
               {Shape::RoundedRect({0.05f, -0.05f}, {1.8f, 1.2f}, 0.15f,
                                   Color::Black().WithAlpha(0.3f)),
                Shape::RoundedRect({0, 0}, {1.8f, 1.2f}, 0.15f, Color::Hex(0x1E2A44)),
                Shape::RoundedRectOutline({0, 0}, {1.8f, 1.2f}, 0.15f, 0.03f, Color::Hex(0x3A4A6A)),
                Shape::RoundedRect({-0.4f, -0.3f}, {0.7f, 0.3f}, 0.1f, Color::Hex(0xFF9F1C)),
                Shape::RoundedRect({0.4f, -0.3f}, {0.7f, 0.3f}, 0.1f, Color::Hex(0x2EC4B6))});
        // The fill spans -0.8 to 0.4 inside a track from -0.8 to 0.8, so the bar reads three
        // quarters full from the left.
        Shapes("bar", {at.x, at.y - 1}, "WorldUI", c,
               {Shape::RoundedRect({0, 0}, {1.6f, 0.16f}, 0.08f, Color::Hex(0x0E1626)),
                Shape::RoundedRect({-0.2f, 0}, {1.2f, 0.12f}, 0.06f, Color::Hex(0x3DDC84))});
    }
    // Two more shapes make the round 500.
    Shapes("moon", {-7, 3.4f}, "Background", c,
           {Shape::Circle({0, 0}, 0.5f, Color::Hex(0xFF7A1A)),
            Shape::Ring({0, 0}, 0.5f, 0.05f, Color::Hex(0xC85A10))});

    // The mix includes Cyrillic, German letters and a colour tag, so text beyond plain ASCII and
    // marked-up text are measured too.
    const char* words[] = {
        "Level 12", "x3",       "Best 4180", "Coins 950", "Headshot!",
        "+25",      "Survival", "Привет",    "Größe",     "<color=yellow>+10</color> gold"};
    for (int i = 0; i < 50; ++i) {
        // There are ten words, so each large title is the first one: i = 0, 10, 20, 30 and 40.
        const bool title = i % 10 == 0;
        // The appended index makes all fifty strings different, so no two can share a cached
        // result for the same text. For i = 11 it gives "x311".
        TextAt(words[i % 10] + std::to_string(i),
               {-9.5f + 0.4f * float(i), -0.5f + 0.1f * float(i % 7)}, title ? 0.7f : 0.35f,
               i % 2 == 0, i % 3 == 0, c);
    }
    // Four systems with a burst of 50 each make the 200 live particles.
    for (int i = 0; i < 4; ++i) {
        Node* n = Node::Create("blood");
        n->transform.localPosition = {-6 + 4 * float(i), 0, 0};
        auto* ps = n->AddComponent<ParticleSystem>();
        // No steady emission: the burst at time 0 is the sole source, so the number of particles
        // does not grow during the run.
        ps->emissionRate = 0;
        ps->bursts = {{0, 50}};
        ps->startLifetime = {1000, 1000};  // they must all stay alive while we measure
        ps->startSpeed = {0.5f, 2};
        ps->spread = 360;
        ps->drag = 2;
        ps->startSize = {0.06f, 0.14f};
        ps->startColor = Color::Hex(0xB3122E);
        ps->shape =
            i % 2 ? ParticleSystem::ParticleShape::Square : ParticleSystem::ParticleShape::Circle;
        ps->sortingLayer = "Effect";
    }
    return c;
}

// The scene and everything needed to draw it, ready for timing once constructed. Members are
// initialised in the order they are declared, so the harness and the renderer exist before
// BuildScene creates nodes. Keep that order.
struct BusyScene {
    Harness harness{1};
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(kWidth, kHeight);
    Counts counts = BuildScene();
    BusyScene() {
        // The screen size is set before the first drawn frame, so that frame already uses the
        // renderer's size.
        Input::screenWidth = kWidth;
        Input::screenHeight = kHeight;
        // The last argument turns drawing on, which is what fills the text cache; steps without it
        // would leave that work to the first timed frame.
        harness.Step(30, Harness::kFrame, true);  // particles spread out, texts cached
    }
    // Drops the renderer while the harness is still alive.
    ~BusyScene() { renderer.reset(); }
};

// Call it after the timed loop: apart from the shapes, the figures describe the last frame drawn.
// The shapes come from the tally made while building.
void ReportCounts(benchmark::State& state, const BusyScene& s) {
    const Renderer::FrameStats& st = s.renderer->LastFrameStats();
    state.counters["shapes"] = s.counts.shapes;
    state.counters["texts"] = st.painter.texts;
    state.counters["triangles"] = st.painter.triangles;
    state.counters["drawables"] = st.drawables;
}

// Drawing only: what the draw phase of one frame costs.
void BM_DrawBusyFrame(benchmark::State& state) {
    // Built outside the timed loop, so neither the set-up nor the 30 warm-up frames are counted.
    BusyScene s;
    // No engine frame runs in between, so nothing moves and each iteration draws the same picture
    // with its texts cached.
    for (auto _ : state) s.renderer->RenderFrame();
    ReportCounts(state, s);
}
// The aggregates over the repetitions include the median, which is the figure the budget is set
// for.
BENCHMARK(BM_DrawBusyFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// A whole engine frame with drawing (particles simulated, components updated).
void BM_EngineFrameWithDrawing(benchmark::State& state) {
    BusyScene s;
    // The renderer is not passed in, yet ReportCounts reads this drawing's figures from it, so the
    // scene must stay alive throughout the loop.
    for (auto _ : state) Engine::Get().Frame(Harness::kFrame, true);
    ReportCounts(state, s);
}
BENCHMARK(BM_EngineFrameWithDrawing)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The frame after every text changed: all 50 rasterised again.
void BM_DrawBusyFrameColdTexts(benchmark::State& state) {
    BusyScene s;
    for (auto _ : state) {
        // Clearing has to happen in each iteration, since one RenderFrame fills the cache again.
        // The cost of clearing is therefore in the figure.
        s.renderer->Texts().Clear();
        s.renderer->RenderFrame();
    }
    ReportCounts(state, s);
}
BENCHMARK(BM_DrawBusyFrameColdTexts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kelvo
