#include "opponents/CrownController.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

namespace {

/// How far along the target's up the crown sits, and how much higher still.
constexpr float kTiltReach = 0.48f;
constexpr float kLift = 1.5f;

}  // namespace

KELVO_REGISTER_COMPONENT(CrownController, "CrownController",
                         [](FieldReader& r, CrownController& c) { r.Ref("target", c.target); });

// After every frame, so the crown follows wherever the head ended up.
void CrownController::LateUpdate() {
    Node* t = target.Get();
    if (!t) return;
    const float a = t->transform.GetRotation() * Deg2Rad;
    const Vec3 p = t->transform.GetPosition();
    transform->SetPosition(
        Vec3(p.x - kTiltReach * std::sin(a), p.y + kTiltReach * std::cos(a) + kLift, 0));
    transform->SetRotation(0);
}

}  // namespace kelvo
