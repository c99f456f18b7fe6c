#pragma once
// GoldGiftAnimation: the gold gift panel's announcement. Each time the panel is shown its box
// pops in, holds while the player reads the amount, and shrinks away; at the end the panel's
// EndAnimation credits the amount. It runs in real time, so a reward is paid out even while the
// game is paused.
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "ui/UIAnimator.h"

namespace kelvo {

class GoldGiftAnimation : public UIAnimator {
public:
    /// What pops in and out (the panel's box); empty animates the panel itself.
    Handle<Node> box;
    /// Seconds of the pop-in, of the hold and of the shrink.
    float popTime = 0.35f;
    float showTime = 1.2f;
    float closeTime = 0.25f;

    void OnEnable() override;
    void OnDisable() override;

    /// Seconds from the panel being shown to its amount being credited.
    float Length() const { return popTime + showTime + closeTime; }

private:
    Routine Play();
    Node* Box() const;
};

}  // namespace kelvo
