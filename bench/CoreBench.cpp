// Engine core costs: resuming many routines, an empty frame, and node churn.
#include <benchmark/benchmark.h>

#include "platform/Harness.h"
#include "platform/Time.h"

using namespace kelvo;

namespace {
struct Owner : Component {};

// The counter belongs to the caller and has to outlive the routine. Each resume adds one and
// suspends again at the next co_await.
Routine EveryFrame(long* counter) {
    while (true) {
        co_await NextFrame();
        ++*counter;
    }
}

void BM_Resume10000Routines(benchmark::State& state) {
    Harness h;
    auto* owner = Node::Create("owner")->AddComponent<Owner>();
    long counter = 0;
    for (int i = 0; i < 10000; ++i) owner->StartCoroutine(EveryFrame(&counter));
    // Runs one whole frame before timing starts, so the first frame's work stays out of the
    // figure.
    h.Step();
    // Only the resume pass is timed. No full frame runs here, so the frame count is moved on by
    // hand for routines waiting on NextFrame.
    for (auto _ : state) h.engine().Routines().ResumeDue(), ++Time::frameCount;
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

void BM_EmptyHeadlessFrame(benchmark::State& state) {
    Harness h;
    for (auto _ : state) h.engine().Frame(1.0f / 60.0f, false);
}
BENCHMARK(BM_EmptyHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy1000Nodes(benchmark::State& state) {
    Harness h;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            Node* n = Node::Create("n");
            n->AddComponent<Owner>();
            Destroy(n);
        }
        // Destroy is deferred to the end of the frame, so without this step the dead nodes would
        // pile up across iterations.
        h.Step();
    }
}
BENCHMARK(BM_CreateAndDestroy1000Nodes)->Unit(benchmark::kMicrosecond);
}  // namespace
