#pragma once
// TweenUI: the small tweens of floating labels and panels, switched on per object in content.
// Floating labels (the headshot banner, damage numbers) pop up with OnStart and go back to the
// pool after a while.
#include "platform/Component.h"

namespace kelvo {

class TweenUI : public Component {
public:
    /// Pops up from nothing: scale 0 when shown, scaled to 1 by OnStart.
    bool isScale = false;
    bool isScaleUpdate = false;
    bool isMove = false;
    bool isPingPongRotate = false;
    bool isTweenAlpha = false;
    /// Swings its local x back and forth for ever.
    bool isPingPongMove = false;
    /// The swing goes left (-10) instead of right (5).
    bool isLeft = false;
    /// Seconds of the pop-up's growth and rise.
    float timeTweenY = 0.5f;
    float timeEndTween = 0;

    void Awake() override;
    void OnEnable() override;

    /// A floating label's pop-up: grows to scale 1 and rises 0.5 units over timeTweenY, then goes
    /// back to the pool `timeWait` seconds after the start. Only isScale objects do this.
    void OnStart(float timeWait);

private:
    Routine ReturnToPoolAfter(float seconds);
};

}  // namespace kelvo
