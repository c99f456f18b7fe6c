#pragma once
// One running animation: a value driven from a start to an end over a duration, with an ease,
// a delay, loops and callbacks. Tweens are owned by the TweenSystem (or by the sequence they
// were added to) and reached through a TweenHandle; Tweens:: makes them.
//
// The state of a tween is a function of its elapsed time, so a frame that runs past a loop's
// end hands the leftover to the next loop, and a finished tween sits exactly on its end value.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenValue.h"

namespace kelvo {

/// What a tween does with its value as time passes.
enum class TweenShape {
    Interval,  ///< nothing; only time and callbacks (delayed calls)
    Lerp,      ///< from the start value to the end value
    Jump,      ///< to the end value along hops of a given height (y is the up axis)
    Punch,     ///< swings out along a vector and settles back on the start value
    Shake,     ///< random wobble around the start value, settling back on it
    Sequence,  ///< runs child tweens and callbacks laid out on a timeline
};

class Tween final : public Object {
public:
    using Getter = std::function<TweenValue(Object* target)>;
    using Setter = std::function<void(Object* target, const TweenValue& value)>;
    using Callback = std::function<void()>;

    Tween();
    ~Tween() override;

    // Set up by Tweens:: and TweenHandle before the tween starts.
    TweenShape shape = TweenShape::Interval;
    /// The object whose lifetime the tween follows; none for delayed calls and free tweens.
    HandleId target;
    bool hasTarget = false;
    /// Reads and writes the driven value; `target` is the live target (nullptr when none).
    Getter get;
    Setter set;
    /// The end value (the change when relative); the strength for punches and shakes.
    TweenValue given;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    /// Rounds to play; -1 plays for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool paused = false;
    float jumpPower = 0;
    int jumpCount = 1;
    /// Punch and shake: swings per second.
    int vibrato = 10;
    /// Punch: how far it swings back past the start (0..1).
    float elasticity = 1;
    /// Shake: spread of each new direction, degrees.
    float randomness = 90;
    bool fadeOut = true;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    /// Frame the tween was made in; it first moves in the frame after.
    int createdFrame = 0;

    bool IsStarted() const { return started_; }
    bool IsCompleted() const { return completed_; }
    bool IsKilled() const { return killed_; }
    /// True once the tween belongs to a sequence; the sequence drives it from then on.
    bool IsNested() const { return nested_; }
    /// Seconds of play after the delay.
    double Elapsed() const { return elapsed_; }
    /// Length of all the loops (infinity for endless tweens), delay excluded.
    double FullDuration() const;

    /// Puts the target at the given value (or at the current value plus it) now, and turns
    /// the tween around to run from there back to where the target was.
    void From(bool fromRelative);
    /// Plays `dt` seconds: the delay first, then the tween. Fires callbacks as it goes.
    void Advance(double dt);
    /// Stops with OnKill; `complete` first puts it on its end value and fires OnComplete.
    void Kill(bool complete);
    /// Stops without any callback (its target is gone or the engine is reset).
    void Drop() { killed_ = true; }
    /// True when this tween, or one inside it, animates an object that no longer exists.
    bool TargetGone() const;
    /// True when this tween, or one inside it, animates the object `id`.
    bool Targets(HandleId id) const;

    // Sequences.
    /// Places a child at `at` seconds on this sequence's timeline (the child's delay added).
    void Insert(double at, std::unique_ptr<Tween> child);
    void InsertCallback(double at, Callback callback);
    /// Lengthens the timeline by `seconds` of nothing.
    void AppendInterval(float seconds);
    /// Where the last child added starts, for joins.
    double LastInsertAt() const { return lastInsertAt_; }

private:
    struct Child {
        double at = 0;
        std::unique_ptr<Tween> tween;  // empty for a callback
        Callback callback;
    };

    void Start();
    void Goto(double elapsed);
    void Render(int loop, float fraction);
    void RenderSequence(double time);
    void FireSequenceCallbacks(int loop, double time);
    void Rewind();
    void BuildShakePath();
    TweenValue ShakeOffset(float p) const;
    Object* LiveTarget() const;
    /// Runs a callback; one that throws stops the tween and logs, so the frame goes on.
    void Invoke(const Callback& callback);
    bool RunsForever() const { return loops < 0 && duration > 0; }

    bool started_ = false, completed_ = false, killed_ = false, nested_ = false;
    bool hasFrom_ = false, rendered_ = false, killing_ = false;
    double delayElapsed_ = 0, elapsed_ = 0;
    int reportedLoops_ = 0;
    TweenValue start_, end_, fromStart_, fromEnd_;
    std::vector<TweenValue> shakePath_;
    std::vector<Child> children_;
    double lastInsertAt_ = 0;
    int callbackLoop_ = 0;
    double callbackTime_ = -1;
};

}  // namespace kelvo
