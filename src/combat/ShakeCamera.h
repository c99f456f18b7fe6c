#pragma once
// ShakeCamera: the jolt of a head hit. A shake displaces the camera for a frame or more, and each
// physics step a critically damped spring eases it back to the centre of the field.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

class ShakeCamera : public Component {
public:
    /// The single instance, set by the first one that wakes.
    static inline ShakeCamera* instance = nullptr;

    /// Velocity of the spring back, world units per second.
    Vec2 velocity{0, 0};
    /// Seconds the spring takes to settle on x and on y (template values).
    float smoothTimeX = 0.1f;
    float smoothTimeY = 0.1f;
    /// The camera node.
    Handle<Node> cam;
    /// Displaced frames left: it drops by 1 per frame, so 0.1 gives exactly one.
    float shakeTimer = -1;
    /// Displacement per shaken frame.
    Vec2 shakeAmount{0, 0};

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    /// Shakes by `shakePwr` against the direction `angle` (degrees) for `shakeDur`.
    void Shake(float shakePwr, float shakeDur, float angle);

    /// Moves `current` towards `target` like a critically damped spring settling in about
    /// `smoothTime` seconds; `currentVelocity` carries the spring's speed between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime);
};

}  // namespace kelvo
