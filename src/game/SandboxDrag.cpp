/*
 * Turns the last touch in the list into a bow gesture, one step per frame. A new touch sets the
 * bow's startPos through StartDraw, later frames pass the offset from that point to
 * ContinueBowDraw, and the end of the touch passes it to FireArrow. The archer's isClick remembers
 * between frames that the gesture has begun.
 */
#include "game/SandboxDrag.h"

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace kelvo {

void SandboxDrag::StartDraw(StickMan& archer, Vec3 point) {
    if (StickManAnimation* pose = archer.stickManAnimation.Get()) {
        pose->stateStickMan = StateStickMan::Shooting;
        pose->OnShooting();
    }
    archer.isClick = true;
    BowScript* bow = archer.bow.Get();
    // isInitial works once per touch: clearing it here keeps a repeated call from moving startPos
    // in mid-draw.
    if (bow && bow->isInitial) {
        bow->isInitial = false;
        bow->startPos = point;
        bow->drawingBow = true;
    }
}

void SandboxDrag::Start() {
    StickMan* archer = GetComponent<StickMan>();
    if (BowScript* bow = archer ? archer->bow.Get() : nullptr) bow->OnStart();
}

void SandboxDrag::Update() {
    StickMan* archer = GetComponent<StickMan>();
    BowScript* bow = archer ? archer->bow.Get() : nullptr;
    Camera* camera = Camera::main();
    if (!bow || !camera || !archer->isReady || archer->isFreeze || archer->isDie || !archer->canFire) return;
    if (Input::TouchCount() == 0) return;
    const Touch& touch = Input::Touches().back();
    if (UiSystem::IsPointerOverUI(touch.fingerId)) return;
    Vec3 point(camera->ScreenToWorldPoint(Input::MousePosition()), 0);
    if (touch.phase == TouchPhase::Began) {
        archer->isClick = false;
        bow->isInitial = true;
        StartDraw(*archer, point);
    } else if (archer->isClick) {
        if (bow->drawingBow) bow->ContinueBowDraw(point - bow->startPos, false);
    } else {
        StartDraw(*archer, point);
    }
    // Tested apart from the branches above, so a touch that begins and ends in one frame still
    // releases. A cancelled touch fires too.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        archer->isClick = false;
        if (bow->drawingBow) bow->FireArrow(point - bow->startPos, false);
    }
}

}  // namespace kelvo
