/*
 * Lets a test build a small scene, draw it offscreen and check single pixels. SetUp creates the
 * renderer and then the camera; a test adds nodes or paint callbacks, and Render steps the harness
 * once with drawing on and reads the frame back. The pixel helpers turn world positions into image
 * positions and compare colours without alpha. They hold only while the frame size and the camera
 * stay as SetUp left them.
 */
#pragma once
// Shared by the Render*Test files: an offscreen scene 200 x 100 pixels seen by a camera at the
// origin with 10 pixels per world unit, so world (x, y) lands on pixel (100 + 10x, 50 - 10y).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Harness.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"

namespace kelvo::test {

/// Draws whatever the test hands it, in world space.
class CallbackDrawable : public Drawable {
public:
    std::function<void(Painter&)> paint;
    void Draw(Painter& painter) const override {
        // Paint coordinates are relative to the node; they equal world coordinates while it and
        // its parents stay untransformed.
        painter.SetModel(transform->WorldMatrix());
        // Calling an empty std::function would throw.
        if (paint) paint(painter);
    }
};

struct Rgb {
    int r, g, b;
};

inline Rgb ToRgb(uint32_t argb) {
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

// Each channel is judged alone and alpha is ignored: against 255, a value of 249 passes and 248
// does not.
inline bool Near(uint32_t argb, Rgb want, int tolerance = 6) {
    Rgb c = ToRgb(argb);
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

inline Rgb ToRgb(Color c) {
    // Adding a half rounds to nearest: 0.5 becomes 128, where truncation would give 127.
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 100;
    static constexpr Color kBackground = {0, 0, 0, 1};

    void SetUp() override {
        renderer = std::make_unique<Renderer>(kWidth, kHeight);
        ASSERT_TRUE(renderer->IsReady());
        Node* cam = Node::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = kBackground;
    }

    void TearDown() override { renderer.reset(); }

    CallbackDrawable* AddPaint(std::function<void(Painter&)> paint, Node* parent = nullptr,
                               const char* name = "paint") {
        Node* n = Node::Create(name, parent);
        auto* d = n->AddComponent<CallbackDrawable>();
        d->paint = std::move(paint);
        return d;
    }

    Renderer::Image Render() {
        harness.Step(1, Harness::kFrame, true);
        return renderer->ReadFrame();
    }

    static int PixelX(float worldX) { return int(100 + 10 * worldX); }
    static int PixelY(float worldY) { return int(50 - 10 * worldY); }
    static uint32_t At(const Renderer::Image& img, float worldX, float worldY) {
        return img.At(PixelX(worldX), PixelY(worldY));
    }

    static int Count(const Renderer::Image& img, const std::function<bool(uint32_t)>& pred) {
        int n = 0;
        for (uint32_t p : img.pixels) n += pred(p) ? 1 : 0;
        return n;
    }
    // A pure black shape also counts as background, so tests draw in other colours.
    static bool IsBackground(uint32_t p) { return (p & 0xFFFFFF) == 0; }

    // Declared before the renderer, so it is built first and destroyed last.
    Harness harness{7};
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

}  // namespace kelvo::test
