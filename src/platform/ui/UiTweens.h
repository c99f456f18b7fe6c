#pragma once
// Tweens of UI values, made like any other tween (they follow the element's lifetime and stop
// with Tweens::Kill on it):
//
//   UiTweens::AnchoredMove(panel, {0, 0}, 0.4f).SetEase(Ease::OutBack).SetUpdate(true);
//   UiTweens::FillAmount(bar, 0.35f, 0.2f);
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace kelvo {

class Image;
class RectTransform;

class UiTweens {
public:
    /// Anchored position to `to` (reference units) in `seconds`.
    static TweenHandle AnchoredMove(RectTransform* rect, Vec2 to, float seconds);
    static TweenHandle AnchoredMoveX(RectTransform* rect, float x, float seconds);
    static TweenHandle AnchoredMoveY(RectTransform* rect, float y, float seconds);
    /// Size delta to `to` (reference units).
    static TweenHandle SizeDelta(RectTransform* rect, Vec2 to, float seconds);
    /// Fill amount of a filled image to `to` (0..1).
    static TweenHandle FillAmount(Image* image, float to, float seconds);
};

}  // namespace kelvo
