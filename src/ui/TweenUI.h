#pragma once
// TweenUI: the small tweens of floating labels, buttons and highlights, switched on per object
// in content. Floating labels (the headshot banner, damage numbers) pop up with OnStart and go
// back to the pool after a while; buttons that ask for attention pulse; prize highlights blink.
#include "platform/Component.h"
#include "platform/Routine.h"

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
    /// Pulses between scale 1 and 1.5, 0.5 s each way, until OnEndScaleUpdate.
    void OnStartScaleUpdate();
    /// The gentler pulse of a video button: between 1 and 1.1.
    void OnStartScaleUpdateWatchAds();
    /// Stops the pulse at scale 1.
    void OnEndScaleUpdate();
    void OnEndScaleUpdateWatchAds();
    /// Blinks the object's image towards faint white six times (0.1 s each way), then leaves it
    /// opaque white.
    void OnStartTweenColor();
    /// The end of the blink: opaque white.
    void OnCompleteTweenColor();

private:
    Routine ReturnToPoolAfter(float seconds);
    void Pulse(float to);
};

}  // namespace kelvo
