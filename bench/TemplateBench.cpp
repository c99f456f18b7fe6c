// Building and tearing down copies of a template: 1,000 nodes per iteration, as a burst of
// arrows, coins and effects would. Each copy is a small tree of five nodes with two registered
// components, one of which resolves paths to the copy's own nodes. The figure to quote is the
// median of the repetitions.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Harness.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"

using namespace kelvo;

namespace {

struct BenchFlight : Component {
    float speed = 0;
    float gravity = 0;
    Vec2 velocity{};
    Node* tip = nullptr;
    Node* tail = nullptr;
    void OnEnable() override { velocity = {speed, 0}; }
};

struct BenchTrail : Component {
    Color color = Color::White();
    int points = 2;
    std::vector<float> widths;
};

KELVO_REGISTER_COMPONENT(BenchFlight, "BenchFlight", [](FieldReader& r, BenchFlight& c) {
    r.Field("speed", c.speed);
    r.Field("gravity", c.gravity);
    r.Ref("tip", c.tip);
    r.Ref("tail", c.tail);
});
KELVO_REGISTER_COMPONENT(BenchTrail, "BenchTrail", [](FieldReader& r, BenchTrail& c) {
    r.Field("color", c.color);
    r.Field("points", c.points);
    r.Field("widths", c.widths);
});

constexpr int kNodesPerCopy = 5;
constexpr int kCopies = 1000 / kNodesPerCopy;

TemplatePtr ArrowTemplate() {
    static TemplatePtr t = Template::FromJson(nlohmann::json::parse(R"({
      "name": "Arrow", "tag": "Arrow", "layer": 9, "scale": [1, 1],
      "components": [{"type": "BenchFlight", "speed": 20, "gravity": 9.8, "tip": "shaft/tip", "tail": "shaft/tail"}],
      "children": [
        {"name": "shaft", "children": [
          {"name": "tip", "position": [0.5, 0]},
          {"name": "tail", "position": [-0.5, 0],
           "components": [{"type": "BenchTrail", "color": "#FFE0A0C0", "points": 3, "widths": [0.1, 0.05, 0]}]}
        ]},
        {"name": "fletching", "position": [-0.45, 0]}
      ]
    })"),
                                              "bench arrow");
    return t;
}

void BM_InstantiateAndDestroy1000Nodes(benchmark::State& state) {
    Harness h;
    TemplatePtr arrow = ArrowTemplate();
    if (!arrow->Ok()) {
        state.SkipWithError(arrow->Errors().front().c_str());
        return;
    }
    Node* parent = Node::Create("arrows");
    std::vector<Node*> copies(kCopies);
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i)
            copies[size_t(i)] = arrow->Instantiate(parent, Vec3(float(i), 0, 0));
        for (Node* n : copies) Destroy(n);
        h.Step();  // deferred destroys happen at the end of the frame
    }
    state.counters["nodes"] = benchmark::Counter(double(kCopies * kNodesPerCopy));
}
BENCHMARK(BM_InstantiateAndDestroy1000Nodes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same burst through the pool, once warm: no building, only re-parenting and OnEnable.
void BM_PoolSpawnAndRecycle1000Nodes(benchmark::State& state) {
    Harness h;
    TemplatePtr arrow = ArrowTemplate();
    Node* parent = Node::Create("arrows");
    std::vector<Node*> copies(kCopies);
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i)
            copies[size_t(i)] = ObjectPool::Spawn(arrow, parent, Vec3(float(i), 0, 0));
        for (Node* n : copies) ObjectPool::Recycle(n);
        h.Step();
    }
    state.counters["nodes"] = benchmark::Counter(double(kCopies * kNodesPerCopy));
}
BENCHMARK(BM_PoolSpawnAndRecycle1000Nodes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
