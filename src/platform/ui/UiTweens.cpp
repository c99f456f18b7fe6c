/*
 * Builds tweens for single UI values. Each method wraps the element in a handle, gives Tweens::To
 * one lambda that reads the value and one that writes it, and passes the element itself as the
 * tween's owner. The returned TweenHandle lets the caller chain easing and other settings.
 */
#include "platform/ui/UiTweens.h"

#include "platform/Handle.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kelvo {

// The getters and setters hold handles: the tween system stops a tween whose owner is gone, and
// a handle keeps even a late call harmless.

TweenHandle UiTweens::AnchoredMove(RectTransform* rect, Vec2 to, float seconds) {
    Handle<RectTransform> h(rect);
    // The lambdas outlive this call, so they capture the handle by value. Once the rectangle is
    // gone the read yields zero and the write does nothing.
    return Tweens::To([h] { return h ? h->anchoredPosition : Vec2{}; },
                      [h](Vec2 v) {
                          if (h) h->anchoredPosition = v;
                      },
                      to, seconds, rect);
}

// Writes x alone, so y stays free for layout code or for an AnchoredMoveY running at the same
// time.
TweenHandle UiTweens::AnchoredMoveX(RectTransform* rect, float x, float seconds) {
    Handle<RectTransform> h(rect);
    return Tweens::To([h] { return h ? h->anchoredPosition.x : 0.0f; },
                      [h](float v) {
                          if (h) h->anchoredPosition.x = v;
                      },
                      x, seconds, rect);
}

TweenHandle UiTweens::AnchoredMoveY(RectTransform* rect, float y, float seconds) {
    Handle<RectTransform> h(rect);
    return Tweens::To([h] { return h ? h->anchoredPosition.y : 0.0f; },
                      [h](float v) {
                          if (h) h->anchoredPosition.y = v;
                      },
                      y, seconds, rect);
}

TweenHandle UiTweens::SizeDelta(RectTransform* rect, Vec2 to, float seconds) {
    Handle<RectTransform> h(rect);
    return Tweens::To([h] { return h ? h->sizeDelta : Vec2{}; },
                      [h](Vec2 v) {
                          if (h) h->sizeDelta = v;
                      },
                      to, seconds, rect);
}

TweenHandle UiTweens::FillAmount(Image* image, float to, float seconds) {
    Handle<Image> h(image);
    return Tweens::To([h] { return h ? h->fillAmount : 0.0f; },
                      [h](float v) {
                          // The value is stored as it comes, without clamping to 0..1.
                          if (h) h->fillAmount = v;
                      },
                      to, seconds, image);
}

}  // namespace kelvo
