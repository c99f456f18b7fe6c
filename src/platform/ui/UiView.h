#pragma once
// What the UI needs to know about the camera: where it looks, how much world it shows, and the
// window it shows it in. Screen points are pixels with the origin at the lower-left corner.
#include "platform/Math.h"

namespace kelvo {

struct UiView {
    /// World point at the centre of the window.
    Vec2 center{0, 0};
    /// World units from the bottom to the top of the window (twice the orthographic size).
    float worldHeight = 10;
    /// Window size, pixels.
    Vec2 screenSize{1600, 720};

    float PixelsPerWorldUnit() const { return worldHeight > 0 ? screenSize.y / worldHeight : 1.0f; }
    Vec2 WorldToScreen(Vec2 world) const {
        return (world - center) * PixelsPerWorldUnit() + screenSize * 0.5f;
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return (screen - screenSize * 0.5f) / PixelsPerWorldUnit() + center;
    }
};

}  // namespace kelvo
