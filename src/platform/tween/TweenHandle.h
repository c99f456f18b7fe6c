#pragma once
// Weak, generational reference to a tween, with the fluent set-up calls:
//
//   Tweens::Move(node, {0, 3, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] {...});
//
// Every call on a handle whose tween has finished or was killed does nothing, so keeping a
// handle around and killing it later is always safe. Set a tween up in the frame it is made;
// once it is inside a sequence only the sequence is driven.
#include <functional>

#include "platform/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"

namespace kelvo {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* tween) : tween_(tween) {}

    /// The tween while it is in play; nullptr once finished or killed.
    Tween* Get() const;
    /// True while the tween is in play (waiting out its delay and paused included).
    bool IsActive() const { return Get() != nullptr; }
    /// True while in play and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return tween_ == o.tween_; }

    /// Curve of the value's progress (default OutQuad; Linear for punches, shakes and sequences).
    TweenHandle SetEase(Ease ease) const;
    /// `overshoot` sets how far the Back eases swing past their ends (default 1.70158).
    TweenHandle SetEase(Ease ease, float overshoot) const;
    /// Seconds to wait before starting (the start value is read when the wait ends).
    TweenHandle SetDelay(float seconds) const;
    /// Rounds to play, -1 for ever; 0 counts as 1.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// The end value is added to the value found at the start instead of replacing it.
    TweenHandle SetRelative(bool relative = true) const;
    /// Runs from the given value to the current one; the target is put on the given value now.
    TweenHandle From(bool relative = false) const;
    /// True: real time, running while the game is paused (time scale 0). False: game time.
    TweenHandle SetUpdate(bool ignoreTimeScale) const;

    /// When the delay is over and the tween starts.
    TweenHandle OnStart(std::function<void()> callback) const;
    /// After the value is written, every frame the tween plays.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    /// At the end of each round of a looping tween.
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    /// When the last round ends, or when killed with `complete`.
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// When the tween leaves play: after completing or when killed (not when its target is gone).
    TweenHandle OnKill(std::function<void()> callback) const;

    TweenHandle Pause() const;
    TweenHandle Play() const;
    /// Stops the tween; `complete` first puts it on its end value and fires OnComplete.
    void Kill(bool complete = false) const;

    // Sequences (from Tweens::Sequence()); tweens added here must not have started yet.
    /// Adds a tween after everything already on the timeline.
    TweenHandle Append(TweenHandle tween) const;
    /// Adds a tween starting with the last thing added.
    TweenHandle Join(TweenHandle tween) const;
    /// Adds a tween at `seconds` on the timeline.
    TweenHandle Insert(float seconds, TweenHandle tween) const;
    /// Adds `seconds` of nothing at the end.
    TweenHandle AppendInterval(float seconds) const;
    TweenHandle AppendCallback(std::function<void()> callback) const;
    TweenHandle InsertCallback(float seconds, std::function<void()> callback) const;

    /// Length of one round (a sequence: its whole timeline), seconds; 0 when not in play.
    float Duration() const;
    /// Seconds played since the delay ended; 0 when not in play.
    float Elapsed() const;

private:
    /// The tween if it can still be set up from here (in play and not inside a sequence).
    Tween* Own() const;
    Tween* OwnSequence(const char* call) const;
    Handle<Tween> tween_;
};

}  // namespace kelvo
