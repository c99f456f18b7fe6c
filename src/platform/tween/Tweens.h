#pragma once
// Making tweens. Each call returns a handle for the fluent set-up; the tween starts moving in
// the next frame's tween phase, in game time unless SetUpdate(true).
//
//   Tweens::Move(node, Vec3(4, 2, 0), 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f)
//       .SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//   Tweens::Scale(panel, 0.0f, 0.3f).From().SetEase(Ease::OutBack);    // pop in from nothing
//   Tweens::DelayedCall(1.0f, [] { ... }, true);                        // runs while paused too
//   Tweens::Kill(node);                                                 // stop them, no OnComplete
//
// A tween follows the lifetime of its target: once the node or component is destroyed the tween
// stops at once and silently, without any callback.
#include <functional>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/tween/ColorTarget.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenHandle.h"

namespace kelvo {

class Tweens {
public:
    /// World position to `to` (z included) in `seconds`.
    static TweenHandle Move(Node* node, Vec3 to, float seconds);
    static TweenHandle MoveX(Node* node, float x, float seconds);
    static TweenHandle MoveY(Node* node, float y, float seconds);
    /// Local position to `to` (z included).
    static TweenHandle LocalMove(Node* node, Vec3 to, float seconds);
    static TweenHandle LocalMoveX(Node* node, float x, float seconds);
    static TweenHandle LocalMoveY(Node* node, float y, float seconds);
    /// Local scale to `to`.
    static TweenHandle Scale(Node* node, Vec3 to, float seconds);
    /// Local scale to `to` on all three axes.
    static TweenHandle Scale(Node* node, float to, float seconds);
    /// World rotation to `degrees`, taken literally: 0 to 720 turns twice, 350 to 10 turns back.
    static TweenHandle Rotate(Node* node, float degrees, float seconds);
    /// Local rotation to `degrees`, taken literally like Rotate.
    static TweenHandle LocalRotate(Node* node, float degrees, float seconds);
    /// World position to `to` in `jumps` hops, each peaking `jumpPower` above the straight line.
    static TweenHandle Jump(Node* node, Vec3 to, float jumpPower, int jumps, float seconds);
    /// Local position to `to` in hops, like Jump.
    static TweenHandle LocalJump(Node* node, Vec3 to, float jumpPower, int jumps, float seconds);
    /// Colour (alpha included) to `to`; the target must be a component or another Object.
    static TweenHandle Color(ColorTarget* target, kelvo::Color to, float seconds);
    /// Alpha alone to `alpha`, leaving the colour to other tweens.
    static TweenHandle Fade(ColorTarget* target, float alpha, float seconds);
    /// Local position swings out along `punch` and back, settling on where it was.
    static TweenHandle PunchPosition(Node* node, Vec3 punch, float seconds, int vibrato = 10,
                                     float elasticity = 1);
    /// Local scale swings out by `punch` and back (a button press, a coin landing).
    static TweenHandle PunchScale(Node* node, Vec3 punch, float seconds, int vibrato = 10,
                                  float elasticity = 1);
    /// Local position wobbles up to `strength` (x and y) and settles back (a camera shake).
    static TweenHandle ShakePosition(Node* node, float seconds, Vec2 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    /// Local scale wobbles up to `strength` (x and y) and settles back.
    static TweenHandle ShakeScale(Node* node, float seconds, Vec2 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);

    /// Any float through a getter and a setter. `owner` (optional) is what Kill and
    /// IsTweening know it by, and the tween stops silently once the owner is destroyed.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                          float to, float seconds, const Object* owner = nullptr);
    static TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                          float seconds, const Object* owner = nullptr);
    static TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                          float seconds, const Object* owner = nullptr);
    static TweenHandle To(std::function<kelvo::Color()> getter,
                          std::function<void(kelvo::Color)> setter, kelvo::Color to, float seconds,
                          const Object* owner = nullptr);

    /// Calls `callback` after `seconds` of game time, or of real time when `ignoreTimeScale`.
    /// With an `owner`, the call is dropped if the owner is destroyed first.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool ignoreTimeScale, const Object* owner = nullptr);
    /// An empty sequence to Append / Join / Insert tweens, intervals and callbacks into.
    static TweenHandle Sequence();

    /// Stops every tween of `target` (a node, a component, the owner of a free tween), without
    /// OnComplete unless `complete`; sequences with a part on `target` stop whole. Returns how
    /// many.
    static int Kill(const Object* target, bool complete = false);
    /// Stops every tween; returns how many.
    static int KillAll(bool complete = false);
    /// True while a tween (a paused one too) animates `target`.
    static bool IsTweening(const Object* target);
};

}  // namespace kelvo
