/*
 * Builds tweens and hands them to the TweenSystem, which owns and plays them; nothing moves inside
 * these calls. Every factory goes through Make, then fills in the value asked for and, except for
 * delays and sequences, a getter and a setter that the tween reads and writes through. Node and
 * colour tweens remember their target by handle id and receive the object anew on each access,
 * while free tweens use only the caller's functions. Bad input is logged and gives an empty
 * handle, so callers can chain set-up without checking first.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/Log.h"
#include "platform/tween/TweenSystem.h"

namespace kelvo {
namespace {

// Registers a bare tween and returns a raw pointer for the caller to finish. The system owns the
// tween from here on, so check arguments before calling this: an early return afterwards would
// leave a half-filled tween in the play list.
Tween* Make(TweenShape shape, const Object* target, float seconds) {
    auto t = std::make_unique<Tween>();
    t->shape = shape;
    // The id is kept rather than the pointer, so a target destroyed mid-tween is never reached
    // through a stale address. Without a target, hasTarget keeps its default and no lifetime is
    // followed.
    if (target) {
        t->target = target->GetHandleId();
        t->hasTarget = true;
    }
    // The argument order matters: std::max returns its first argument when the comparison with NaN
    // is false, so swapping the two would let NaN through. A negative time such as -2 becomes 0.
    t->duration = std::max(0.0f, seconds);  // also turns a NaN into an instant tween
    return TweenSystem::Get().Add(std::move(t));
}

// The cast is unchecked, so it holds only because NodeTween registers the node itself as the
// tween's target.
Node* AsNode(Object* o) {
    return static_cast<Node*>(o);
}

// A tween of some property of a node: `read` and `write` see the node, never a stored pointer.
template <class Read, class Write>
TweenHandle NodeTween(Node* node, const char* what, TweenShape shape, TweenValue given,
                      float seconds, Read read, Write write) {
    // Tested before Make, so a missing node adds nothing to the play list. `what` serves only this
    // log line.
    if (!node) {
        Log::Error("a ", what, " tween was asked for a missing node; nothing moves");
        return {};
    }
    Tween* t = Make(shape, node, seconds);
    // What `given` means depends on the shape: an end value for Lerp and Jump, an offset for
    // Punch, a strength for Shake.
    t->given = given;
    t->get = [read](Object* o) { return read(*AsNode(o)); };
    t->set = [write](Object* o, const TweenValue& v) { write(*AsNode(o), v); };
    // These two shapes start from a linear ease in place of the tween's default; the other node
    // shapes keep that default.
    if (shape == TweenShape::Punch || shape == TweenShape::Shake) t->ease = Ease::Linear;
    return TweenHandle(t);
}

TweenValue WorldPosition(Node& n) {
    return TweenValue::Of(n.transform.GetPosition());
}
TweenValue LocalPosition(Node& n) {
    return TweenValue::Of(n.transform.localPosition);
}
TweenValue LocalScale(Node& n) {
    return TweenValue::Of(n.transform.localScale);
}
// Goes through SetPosition, unlike the local setters below, which write the transform's fields
// directly. A world tween therefore aims at a fixed place even if the parent moves, while a local
// one travels with its parent.
void SetWorldPosition(Node& n, const TweenValue& v) {
    n.transform.SetPosition(v.AsVec3());
}
void SetLocalPosition(Node& n, const TweenValue& v) {
    n.transform.localPosition = v.AsVec3();
}
void SetLocalScale(Node& n, const TweenValue& v) {
    n.transform.localScale = v.AsVec3();
}

// A cross-cast from Object to the colour interface, checked at run time. It succeeds for tweens
// made by ColorTween, since their owner was reached from a ColorTarget in the first place.
ColorTarget* AsColorTarget(Object* o) {
    return dynamic_cast<ColorTarget*>(o);
}

TweenHandle ColorTween(ColorTarget* target, const char* what, TweenValue given, float seconds,
                       Tween::Getter get, Tween::Setter set) {
    // Only an Object can tell the tween it is gone, so a colour target must be one.
    const Object* owner = dynamic_cast<const Object*>(target);
    // The cast gives null for a null target as well as for one that is not an Object, so both end
    // here before anything is registered.
    if (!owner) {
        Log::Error("a ", what, " tween needs a component to colour; nothing changes");
        return {};
    }
    Tween* t = Make(TweenShape::Lerp, owner, seconds);
    t->given = given;
    t->get = std::move(get);
    t->set = std::move(set);
    return TweenHandle(t);
}

// Wraps typed functions into the four-channel form the tween works with. The Object argument is
// ignored, because the caller's functions already know what they act on; `owner` only ties the
// tween to a lifetime and may be null.
template <class T>
TweenHandle FreeTween(std::function<T()> getter, std::function<void(T)> setter, T to, float seconds,
                      const Object* owner) {
    if (!getter || !setter) {
        Log::Error("a tween needs both a getter and a setter; nothing changes");
        return {};
    }
    Tween* t = Make(TweenShape::Lerp, owner, seconds);
    t->given = TweenValue::Of(to);
    t->get = [g = std::move(getter)](Object*) { return TweenValue::Of(g()); };
    // Only the branch for T is compiled; the others would not build, as the setter does not accept
    // their types. The last branch takes whatever remains, which is Color.
    if constexpr (std::is_same_v<T, float>)
        t->set = [s = std::move(setter)](Object*, const TweenValue& v) { s(v.AsFloat()); };
    else if constexpr (std::is_same_v<T, Vec2>)
        t->set = [s = std::move(setter)](Object*, const TweenValue& v) { s(v.AsVec2()); };
    else if constexpr (std::is_same_v<T, Vec3>)
        t->set = [s = std::move(setter)](Object*, const TweenValue& v) { s(v.AsVec3()); };
    else
        t->set = [s = std::move(setter)](Object*, const TweenValue& v) { s(v.AsColor()); };
    return TweenHandle(t);
}

}  // namespace

TweenHandle Tweens::Move(Node* node, Vec3 to, float seconds) {
    return NodeTween(node, "move", TweenShape::Lerp, TweenValue::Of(to), seconds, WorldPosition,
                     SetWorldPosition);
}

// The single coordinate travels in the first channel. Each write reads the current position again
// and replaces x alone, so MoveX and MoveY can run together on one node: at (1, 2, 3), writing 4
// gives (4, 2, 3).
TweenHandle Tweens::MoveX(Node* node, float x, float seconds) {
    return NodeTween(
        node, "move", TweenShape::Lerp, TweenValue::Of(x), seconds,
        [](Node& n) { return TweenValue::Of(n.transform.GetPosition().x); },
        [](Node& n, const TweenValue& v) {
            Vec3 p = n.transform.GetPosition();
            p.x = v.AsFloat();
            n.transform.SetPosition(p);
        });
}

// Here too the value sits in the first channel, hence AsFloat for y; x and z are taken fresh from
// the node on each write.
TweenHandle Tweens::MoveY(Node* node, float y, float seconds) {
    return NodeTween(
        node, "move", TweenShape::Lerp, TweenValue::Of(y), seconds,
        [](Node& n) { return TweenValue::Of(n.transform.GetPosition().y); },
        [](Node& n, const TweenValue& v) {
            Vec3 p = n.transform.GetPosition();
            p.y = v.AsFloat();
            n.transform.SetPosition(p);
        });
}

TweenHandle Tweens::LocalMove(Node* node, Vec3 to, float seconds) {
    return NodeTween(node, "local move", TweenShape::Lerp, TweenValue::Of(to), seconds,
                     LocalPosition, SetLocalPosition);
}

TweenHandle Tweens::LocalMoveX(Node* node, float x, float seconds) {
    return NodeTween(
        node, "local move", TweenShape::Lerp, TweenValue::Of(x), seconds,
        [](Node& n) { return TweenValue::Of(n.transform.localPosition.x); },
        [](Node& n, const TweenValue& v) { n.transform.localPosition.x = v.AsFloat(); });
}

TweenHandle Tweens::LocalMoveY(Node* node, float y, float seconds) {
    return NodeTween(
        node, "local move", TweenShape::Lerp, TweenValue::Of(y), seconds,
        [](Node& n) { return TweenValue::Of(n.transform.localPosition.y); },
        [](Node& n, const TweenValue& v) { n.transform.localPosition.y = v.AsFloat(); });
}

TweenHandle Tweens::Scale(Node* node, Vec3 to, float seconds) {
    return NodeTween(node, "scale", TweenShape::Lerp, TweenValue::Of(to), seconds, LocalScale,
                     SetLocalScale);
}

// One number fills all three axes, z included: 0.5 becomes (0.5, 0.5, 0.5).
TweenHandle Tweens::Scale(Node* node, float to, float seconds) {
    return Scale(node, Vec3(to, to, to), seconds);
}

// Angles are plain floats with no wrapping, so 350 to 10 passes through 180 halfway instead of
// crossing 0.
TweenHandle Tweens::Rotate(Node* node, float degrees, float seconds) {
    return NodeTween(
        node, "rotation", TweenShape::Lerp, TweenValue::Of(degrees), seconds,
        [](Node& n) { return TweenValue::Of(n.transform.GetRotation()); },
        [](Node& n, const TweenValue& v) { n.transform.SetRotation(v.AsFloat()); });
}

TweenHandle Tweens::LocalRotate(Node* node, float degrees, float seconds) {
    return NodeTween(
        node, "rotation", TweenShape::Lerp, TweenValue::Of(degrees), seconds,
        [](Node& n) { return TweenValue::Of(n.transform.localRotation); },
        [](Node& n, const TweenValue& v) { n.transform.localRotation = v.AsFloat(); });
}

TweenHandle Tweens::Jump(Node* node, Vec3 to, float jumpPower, int jumps, float seconds) {
    TweenHandle h = NodeTween(node, "jump", TweenShape::Jump, TweenValue::Of(to), seconds,
                              WorldPosition, SetWorldPosition);
    // The handle is empty when the node was missing, so the extra settings are skipped. At least
    // one hop is kept: 0 or -3 jumps become 1.
    if (Tween* t = h.Get()) {
        t->jumpPower = jumpPower;
        t->jumpCount = std::max(jumps, 1);
    }
    return h;
}

TweenHandle Tweens::LocalJump(Node* node, Vec3 to, float jumpPower, int jumps, float seconds) {
    TweenHandle h = NodeTween(node, "jump", TweenShape::Jump, TweenValue::Of(to), seconds,
                              LocalPosition, SetLocalPosition);
    if (Tween* t = h.Get()) {
        t->jumpPower = jumpPower;
        t->jumpCount = std::max(jumps, 1);
    }
    return h;
}

// Inside this class plain Color names this method, so the type has to be written kelvo::Color.
TweenHandle Tweens::Color(ColorTarget* target, kelvo::Color to, float seconds) {
    return ColorTween(
        target, "colour", TweenValue::Of(to), seconds,
        [](Object* o) { return TweenValue::Of(AsColorTarget(o)->GetColor()); },
        [](Object* o, const TweenValue& v) { AsColorTarget(o)->SetColor(v.AsColor()); });
}

TweenHandle Tweens::Fade(ColorTarget* target, float alpha, float seconds) {
    return ColorTween(
        target, "fade", TweenValue::Of(alpha), seconds,
        [](Object* o) { return TweenValue::Of(AsColorTarget(o)->GetColor().a); },
        [](Object* o, const TweenValue& v) {
            // The colour is read again on each write and only its alpha replaced, so changes made
            // to red, green and blue meanwhile survive.
            ColorTarget* c = AsColorTarget(o);
            c->SetColor(c->GetColor().WithAlpha(v.AsFloat()));
        });
}

TweenHandle Tweens::PunchPosition(Node* node, Vec3 punch, float seconds, int vibrato,
                                  float elasticity) {
    TweenHandle h = NodeTween(node, "punch", TweenShape::Punch, TweenValue::Of(punch), seconds,
                              LocalPosition, SetLocalPosition);
    // Out-of-range settings are pulled in rather than refused: a vibrato of 0 becomes 1, an
    // elasticity of 1.5 becomes 1.
    if (Tween* t = h.Get()) {
        t->vibrato = std::max(vibrato, 1);
        t->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return h;
}

TweenHandle Tweens::PunchScale(Node* node, Vec3 punch, float seconds, int vibrato,
                               float elasticity) {
    TweenHandle h = NodeTween(node, "punch", TweenShape::Punch, TweenValue::Of(punch), seconds,
                              LocalScale, SetLocalScale);
    if (Tween* t = h.Get()) {
        t->vibrato = std::max(vibrato, 1);
        t->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return h;
}

// The two-channel strength leaves z at 0, so only x and y are given any shake.
TweenHandle Tweens::ShakePosition(Node* node, float seconds, Vec2 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    TweenHandle h = NodeTween(node, "shake", TweenShape::Shake, TweenValue::Of(strength), seconds,
                              LocalPosition, SetLocalPosition);
    if (Tween* t = h.Get()) {
        t->vibrato = std::max(vibrato, 1);
        // Limited to 0 to 180, so 270 becomes 180.
        t->randomness = std::clamp(randomness, 0.0f, 180.0f);
        t->fadeOut = fadeOut;
    }
    return h;
}

TweenHandle Tweens::ShakeScale(Node* node, float seconds, Vec2 strength, int vibrato,
                               float randomness, bool fadeOut) {
    TweenHandle h = NodeTween(node, "shake", TweenShape::Shake, TweenValue::Of(strength), seconds,
                              LocalScale, SetLocalScale);
    if (Tween* t = h.Get()) {
        t->vibrato = std::max(vibrato, 1);
        t->randomness = std::clamp(randomness, 0.0f, 180.0f);
        t->fadeOut = fadeOut;
    }
    return h;
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float seconds, const Object* owner) {
    return FreeTween<float>(std::move(getter), std::move(setter), to, seconds, owner);
}

TweenHandle Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                       float seconds, const Object* owner) {
    return FreeTween<Vec2>(std::move(getter), std::move(setter), to, seconds, owner);
}

TweenHandle Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                       float seconds, const Object* owner) {
    return FreeTween<Vec3>(std::move(getter), std::move(setter), to, seconds, owner);
}

TweenHandle Tweens::To(std::function<kelvo::Color()> getter,
                       std::function<void(kelvo::Color)> setter, kelvo::Color to, float seconds,
                       const Object* owner) {
    return FreeTween<kelvo::Color>(std::move(getter), std::move(setter), to, seconds, owner);
}

// A tween with nothing to read or write: the wait is its duration and the callback its onComplete.
// Even with 0 seconds the callback does not run inside this call, only when the system later plays
// the tween.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale,
                                const Object* owner) {
    Tween* t = Make(TweenShape::Interval, owner, seconds);
    t->ease = Ease::Linear;
    t->ignoreTimeScale = ignoreTimeScale;
    t->onComplete = std::move(callback);
    return TweenHandle(t);
}

// Starts with no target and zero length. Tweens put into it must not have started, since
// TakeForSequence gives up only those; they leave the play list, so a sequence and its parts count
// as one in the kill totals.
TweenHandle Tweens::Sequence() {
    Tween* t = Make(TweenShape::Sequence, nullptr, 0);
    t->ease = Ease::Linear;
    return TweenHandle(t);
}

// Null stops nothing and returns 0; it does not mean all tweens. Pass the same object the tween
// was made with: a fade is filed under its component's id, a move under its node's.
int Tweens::Kill(const Object* target, bool complete) {
    return target ? TweenSystem::Get().KillTarget(target->GetHandleId(), complete) : 0;
}

int Tweens::KillAll(bool complete) {
    return TweenSystem::Get().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target) {
    return target && TweenSystem::Get().IsTweening(target->GetHandleId());
}

}  // namespace kelvo
