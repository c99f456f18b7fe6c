/*
 * Chooses the camera the game draws through and converts between pixels and world units. Enabling,
 * disabling and lookup share one cached handle, `main_`. Conversions take their scale from the
 * screen's height alone, so a wider screen shows more world at the same size.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"

namespace kelvo {
namespace {
Vec2 InputScreen() {
    // At least 1 each way, so a screen size of 0 can't make the conversions divide by zero.
    return {float(std::max(1, Input::screenWidth)), float(std::max(1, Input::screenHeight))};
}
}  // namespace

Camera* Camera::main() {
    Camera* c = main_.Get();
    if (c && !c->IsDestroyRequested() && c->IsActiveAndEnabled()) return c;
    c = Engine::Get().FindFirst<Camera>();
    // A null result is stored too, so the next call searches again.
    main_ = c;
    return c;
}

void Camera::OnEnable() {
    Camera* current = main_.Get();
    if (!current || current->IsDestroyRequested() || !current->IsActiveAndEnabled()) main_ = this;
}

void Camera::OnDisable() {
    if (main_.Get() == this) main_.Reset();
}

float Camera::PixelsPerUnit(float screenHeight) const {
    // Size 5 on 720 pixels gives 720 / 10 = 72; the floor keeps a zero or negative size from
    // breaking the division.
    return screenHeight / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ScreenToWorldPoint(screen, InputScreen());
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreenPoint(world, InputScreen());
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 size) const {
    const float ppu = PixelsPerUnit(size.y);
    return transform->GetPosition().xy() + (screen - size * 0.5f) / ppu;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world, Vec2 size) const {
    const float ppu = PixelsPerUnit(size.y);
    return (world - transform->GetPosition().xy()) * ppu + size * 0.5f;
}

Vec2 Camera::ViewSize() const {
    const Vec2 s = InputScreen();
    return {2.0f * orthographicSize * s.x / s.y, 2.0f * orthographicSize};
}

Mat23 Camera::WorldToPixelMatrix(int width, int height) const {
    const float ppu = PixelsPerUnit(float(height));
    const Vec2 c = transform->GetPosition().xy();
    // The x offset flips sign with the scale, so the camera's centre still lands at width / 2.
    if (mirrorX) return {-ppu, 0, 0, -ppu, float(width) * 0.5f + c.x * ppu, float(height) * 0.5f + c.y * ppu};
    return {ppu, 0, 0, -ppu, float(width) * 0.5f - c.x * ppu, float(height) * 0.5f + c.y * ppu};
}

}  // namespace kelvo
