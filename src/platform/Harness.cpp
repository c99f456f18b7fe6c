/*
 * Drives the global engine for tests, resetting it before and after a run.
 */
#include "platform/Harness.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace kelvo {

Harness::Harness(uint64_t seed) {
    Log::SetQuiet(true);
    Engine::Reset();
    Random::Seed(seed);
}

Harness::~Harness() { Engine::Reset(); }

void Harness::Step(int frames, float dt, bool render) {
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(dt, render);
}

void Harness::StepSeconds(float seconds, float dt) {
    // The small slack keeps rounding from adding an extra frame at the end.
    double end = Time::unscaledTime + seconds - 1e-6;
    while (Time::unscaledTime < end) Engine::Get().Frame(dt, false);
}

}  // namespace kelvo
