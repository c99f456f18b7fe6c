/*
 * Adds a fixed displacement to the camera's local position on each shaken frame, while every
 * physics step pulls x and y back towards 0. Shake fills the timer and the amount that Update
 * consumes; other code may also write these two fields directly.
 */
#include "combat/ShakeCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

void ShakeCamera::Awake() {
    if (!ClaimSingleInstance(this)) return;
    if (!cam) cam = node;
}

void ShakeCamera::OnDestroy() {
    ReleaseSingleInstance(this);
}

void ShakeCamera::OnEnable() {
    shakeTimer = -1;
}

void ShakeCamera::Shake(float shakePwr, float shakeDur, float angle) {
    const float a = angle * Deg2Rad;
    shakeTimer = shakeDur;
    shakeAmount = Vec2(-std::cos(a), -std::sin(a)) * shakePwr;
}

void ShakeCamera::Update() {
    Node* camera = cam.Get();
    if (!camera || shakeTimer <= 0) return;
    Vec3& p = camera->transform.localPosition;
    p.x += shakeAmount.x;
    p.y += shakeAmount.y;
    // Counts frames, not seconds: a duration of 2.5 displaces three frames, at 2.5, 1.5 and 0.5.
    shakeTimer -= 1;
}

void ShakeCamera::FixedUpdate() {
    Node* camera = cam.Get();
    if (!camera) return;
    Vec3& p = camera->transform.localPosition;
    p.x = SmoothDamp(p.x, 0, velocity.x, smoothTimeX, Time::fixedDeltaTime);
    p.y = SmoothDamp(p.y, 0, velocity.y, smoothTimeY, Time::fixedDeltaTime);
}

// With smoothTime 0.1 and deltaTime 0.02, omega is 20, x is 0.4 and decay about 0.67; a camera at
// rest at -0.2 moves to about -0.188 in one step.
float ShakeCamera::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                              float deltaTime) {
    if (deltaTime <= 0) return current;
    // The floor keeps omega finite when content gives a smooth time of 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap, accurate stand-in for exp(-x) over the range a frame can reach.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: once past the target the camera rests on it.
    if ((target - current > 0) == (output > target)) {
        output = target;
        // Speed left over here would push the camera off its target on the next step.
        currentVelocity = 0;
    }
    return output;
}

KELVO_REGISTER_COMPONENT(ShakeCamera, "ShakeCamera", [](FieldReader& r, ShakeCamera& c) {
    r.Field("velocity", c.velocity);
    r.Field("smoothTimeX", c.smoothTimeX);
    r.Field("smoothTimeY", c.smoothTimeY);
    r.Ref("cam", c.cam);
    r.Field("shakeTimer", c.shakeTimer);
    r.Field("shakeAmount", c.shakeAmount);
});

}  // namespace kelvo
