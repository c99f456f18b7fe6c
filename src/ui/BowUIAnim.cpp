/*
 * Loops a bow and arrow through a hold and a shot, driven by one timer. Update adds the frame
 * time, poses both nodes for the phase that isFire selects, and at the phase's end calls
 * OnStartFire or OnStartMove, which flips the flag and restarts the timer. A missing node is
 * skipped while the timing runs on.
 */
#include "ui/BowUIAnim.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

void BowUIAnim::Start() {
    OnStartMove();
}

void BowUIAnim::OnStartMove() {
    isFire = false;
    time_ = 0;
}

void BowUIAnim::OnStartFire() {
    isFire = true;
    time_ = 0;
}

void BowUIAnim::Update() {
    time_ += Time::deltaTime;
    Node* bow = bowHolder.Get();
    Node* arrow = arrowHolder.Get();
    if (!isFire) {
        // The archer's hold: a slow sway while the arrow is drawn back a little.
        const float sway = std::sin(time_ * 3.0f);
        if (bow) bow->transform.localRotation = 4.0f * sway;
        if (arrow) {
            // Slides from -20 to -30 over timeMove. The shot starts at -30 too, so the arrow does
            // not jump between phases.
            arrow->transform.localPosition.x = -20.0f - 10.0f * std::min(time_ / timeMove, 1.0f);
            arrow->transform.localRotation = 4.0f * sway;
            arrow->transform.localScale = {1, 1, 1};
        }
        if (time_ >= timeMove) OnStartFire();
        return;
    }
    const float t = std::clamp(time_ / timeFire, 0.0f, 1.0f);
    if (bow) bow->transform.localRotation = 0;
    if (arrow) {
        arrow->transform.localRotation = 0;
        // With flight at 520 the arrow is at 230 halfway and at 490 at the end.
        arrow->transform.localPosition.x = -30.0f + flight * t;
        // The arrow shrinks as it flies away, and the next one is nocked at once.
        const float s = 1.0f - 0.8f * t;
        arrow->transform.localScale = {s, s, 1};
    }
    if (time_ >= timeFire) OnStartMove();
}

KELVO_REGISTER_COMPONENT(BowUIAnim, "BowUIAnim", [](FieldReader& r, BowUIAnim& c) {
    r.Field("timeMove", c.timeMove);
    r.Field("timeFire", c.timeFire);
    r.Ref("bowHolder", c.bowHolder);
    r.Ref("arrowHolder", c.arrowHolder);
    r.Field("flight", c.flight);
    // Update divides by both times, so zero is refused here.
    if (c.timeMove <= 0) r.Fail("timeMove", "must be above 0");
    if (c.timeFire <= 0) r.Fail("timeFire", "must be above 0");
});

}  // namespace kelvo
