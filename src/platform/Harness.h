#pragma once
// Test harness: a fresh engine with a seeded random source, fixed frames and injected touches.
//
//   Harness h(7);
//   Node* n = Node::Create("thing");
//   n->AddComponent<Blinker>();
//   h.Step(60);                       // one second at 1/60 s per frame
//   h.TouchDown({100, 200}); h.Step();
#include <cstdint>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace kelvo {

class Harness {
public:
    explicit Harness(uint64_t seed = 1);
    ~Harness();
    /// Runs `frames` frames of `dt` seconds each (no drawing unless `render`).
    void Step(int frames = 1, float dt = kFrame, bool render = false);
    /// Runs whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = kFrame);
    void TouchDown(Vec2 screen, int id = 0) { Input::TouchDown(id, screen); }
    void TouchMove(Vec2 screen, int id = 0) { Input::TouchMove(id, screen); }
    void TouchUp(Vec2 screen, int id = 0) { Input::TouchUp(id, screen); }
    Engine& engine() { return Engine::Get(); }

    static constexpr float kFrame = 1.0f / 60.0f;
};

}  // namespace kelvo
