/*
 * Moves an obstacle along y by one step per frame and turns it round at two heights. Awake records
 * the starting place and OnStart returns to it. Update passes the frame's step to Move, whose
 * count of arrivals switches on the spin that Update applies straight afterwards.
 */
#include "opponents/BarrierController.h"

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"

namespace kelvo {

namespace {

/// Ten trips to the bottom and the barrier starts to spin.
constexpr int kBouncesBeforeSpin = 10;

}  // namespace

void BarrierController::ReadFields(FieldReader& r, BarrierController& b) {
    r.Field("speedMove", b.speedMove);
    r.Field("speedRotate", b.speedRotate);
    r.Field("minAndMaxY", b.minAndMaxY);
}

KELVO_REGISTER_COMPONENT(BarrierController, "BarrierController", &BarrierController::ReadFields);

void BarrierController::Awake() {
    startPos = transform->GetPosition().xy();
    dirMove = {0, -1, 0};
}

void BarrierController::OnStart() {
    countMove = 0;
    isRotate = false;
    transform->SetPosition(Vec3(startPos, transform->GetPosition().z));
    transform->SetRotation(0);
}

void BarrierController::Update() {
    Move(Time::deltaTime * speedMove);
    if (isRotate)
        transform->SetRotation(transform->GetRotation() + Time::smoothDeltaTime * speedRotate);
}

void BarrierController::Move(float step) {
    const Vec3 p = transform->GetPosition();
    // The limits are tested on the position before the step. With a lowest height of -2, a barrier
    // at -2.1 turns upward and a step of 0.2 takes it to -1.9.
    if (p.y <= minAndMaxY.x) {
        dirMove = {0, 1, 0};
        ++countMove;
        if (countMove >= kBouncesBeforeSpin) isRotate = true;
    }
    if (p.y >= minAndMaxY.y) dirMove = {0, -1, 0};
    transform->SetPosition(Vec3(p.x, p.y + dirMove.y * step, 0));
}

}  // namespace kelvo
