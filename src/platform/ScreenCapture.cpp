/*
 * Draws a frame, reads it back and repacks its pixels as an opaque Picture. The running engine's
 * renderer is used when there is one, otherwise a temporary one that lives until the function
 * returns.
 */
#include "platform/ScreenCapture.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/Renderer.h"

namespace kelvo {

Picture CaptureScreen() {
    Renderer* renderer = Engine::Get().FindSystem<Renderer>();
    std::unique_ptr<Renderer> offscreen;
    if (!renderer) {
        // Nothing draws in this run: draw this one frame into a surface of the screen's size.
        offscreen = std::make_unique<Renderer>(Input::screenWidth, Input::screenHeight);
        ApplySortingLayers(*offscreen);
        renderer = offscreen.get();
    }
    // A fresh frame is drawn before the read, so the capture does not depend on an earlier one.
    renderer->RenderFrame();
    Renderer::Image frame = renderer->ReadFrame();
    Picture picture;
    if (frame.pixels.empty()) {
        Log::Error("the screen cannot be captured: nothing was drawn");
        return picture;
    }
    picture.width = frame.width;
    picture.height = frame.height;
    picture.rgba.resize(frame.pixels.size() * 4);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        // Packed as 0xAARRGGBB: 0x80102030 becomes the bytes 0x10, 0x20, 0x30, 255, its own alpha
        // dropped.
        const uint32_t argb = frame.pixels[i];
        picture.rgba[i * 4 + 0] = uint8_t(argb >> 16);
        picture.rgba[i * 4 + 1] = uint8_t(argb >> 8);
        picture.rgba[i * 4 + 2] = uint8_t(argb);
        picture.rgba[i * 4 + 3] = 255;  // a shared picture is opaque
    }
    return picture;
}

}  // namespace kelvo
