/*
 * Plays single tweens and sequences of them. Advance uses up the delay, starts the tween once and
 * hands the total play time to Goto, which finds the round and the fraction within it, writes the
 * value and then fires callbacks. A sequence calls Goto on its children with their local time, so
 * nested timelines take the same path. Callbacks can kill the tween they belong to, which is why
 * killed_ is tested again after many of the calls.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace kelvo {
namespace {

// Frame times add up in floats; a tween that is a hair short of its end after the frames that
// should have finished it still finishes in that frame, as timed waits do.
constexpr double kEpsilon = 1e-6;

}  // namespace

Tween::Tween() : createdFrame(Time::frameCount) {}

Tween::~Tween() = default;

// The zero test comes first, so an endless tween of no length reports 0 instead of infinity. Three
// loops of 0.5 s give 1.5.
double Tween::FullDuration() const {
    if (duration <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(duration) * std::max(loops, 1);
}

// Returns nullptr both for a tween without a target and for one whose target is gone, so callers
// must also look at hasTarget. An object already asked to be destroyed counts as gone.
Object* Tween::LiveTarget() const {
    if (!hasTarget) return nullptr;
    Object* o = ObjectRegistry::Lookup(target);
    return o && !o->IsDestroyRequested() ? o : nullptr;
}

// One lost target anywhere inside a sequence makes the whole sequence report true.
bool Tween::TargetGone() const {
    if (hasTarget && !LiveTarget()) return true;
    for (const Child& c : children_)
        if (c.tween && c.tween->TargetGone()) return true;
    return false;
}

bool Tween::Targets(HandleId id) const {
    if (hasTarget && target == id) return true;
    for (const Child& c : children_)
        if (c.tween && c.tween->Targets(id)) return true;
    return false;
}

// A callback that throws sets killed_ directly, so onKill does not run for that stop.
void Tween::Invoke(const Callback& callback) {
    if (!callback) return;
    Callback run = callback;  // the callback may hand the tween a new one while it runs
    try {
        run();
    } catch (const std::exception& e) {
        Log::Error("a tween callback failed (", e.what(), "); the tween is stopped");
        killed_ = true;
    } catch (...) {
        Log::Error("a tween callback failed; the tween is stopped");
        killed_ = true;
    }
}

// Works only before the start, on Lerp and Jump tweens. With the target at 5 and 2 given, the
// tween runs from 2 to 5, or from 7 to 5 when fromRelative is set.
void Tween::From(bool fromRelative) {
    if (started_ || !(shape == TweenShape::Lerp || shape == TweenShape::Jump) || !get || !set)
        return;
    Object* o = LiveTarget();
    if (hasTarget && !o) return;
    TweenValue current = get(o);
    fromStart_ = fromRelative ? current + given : given;
    fromEnd_ = current;
    hasFrom_ = true;
    // The target shows the start at once, so a panel popping in never flashes at full size.
    set(o, fromStart_);
}

// Reads the start value only now, after the delay, so changes made to the target meanwhile are
// respected unless From fixed both ends. If the target is gone it returns before onStart.
void Tween::Start() {
    started_ = true;
    if (shape != TweenShape::Interval && shape != TweenShape::Sequence) {
        Object* o = LiveTarget();
        if (hasTarget && !o) return;
        if (hasFrom_) {
            start_ = fromStart_;
            end_ = fromEnd_;
        } else {
            start_ = get ? get(o) : TweenValue{};
            bool toEnd = shape == TweenShape::Lerp || shape == TweenShape::Jump;
            // Punch and Shake end where they began, since their given is a strength. For the
            // others, a start of 5 and a given of 2 end at 7 when relative, else at 2.
            end_ = !toEnd ? start_ : relative ? start_ + given : given;
        }
        // Built once per start, so each round of a looping shake repeats the same path.
        if (shape == TweenShape::Shake) BuildShakePath();
    }
    Invoke(onStart);
}

void Tween::Advance(double dt) {
    if (killed_) return;
    if (!started_) {
        delayElapsed_ += dt;
        // With a delay of 0.2 and 0.22 s waited, 0.02 s is passed on as play.
        if (delayElapsed_ + kEpsilon < delay) return;
        // The part of the frame after the delay already counts as play.
        dt = std::max(0.0, delayElapsed_ - delay);
        Start();
        if (killed_) return;
    }
    Goto(elapsed_ + dt);
    if (!killed_ && completed_) {
        // Set before the callback runs, so a Kill from inside onKill does nothing.
        killed_ = true;
        Invoke(onKill);
    }
}

void Tween::Kill(bool complete) {
    // A callback fired on the way to the end may ask to kill this tween again: once is enough.
    if (killed_ || killing_) return;
    killing_ = true;
    if (complete && !completed_) {
        // Killing with complete during the delay still starts the tween, so it has a start value
        // and onStart fires before onComplete.
        if (!started_) {
            Start();
            if (killed_) return;
        }
        if (RunsForever()) {
            // An endless tween has no last round: it finishes the round it is in.
            auto loop = int64_t(std::floor((elapsed_ + kEpsilon) / duration));
            // Odd yoyo rounds run backward and end at fraction 0. With a duration of 0.5 and 1.7 s
            // played, the round is 3, so the value goes to its start.
            float f = loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
            if (shape == TweenShape::Sequence)
                RenderSequence(double(f) * duration);
            else
                Render(int(loop), f);
            completed_ = true;
            if (!killed_) Invoke(onComplete);
        } else {
            // Also fires onStepComplete for each round not yet reported: three times for a
            // three-loop tween killed in its first round.
            Goto(FullDuration());
        }
        if (killed_) return;
    }
    killed_ = true;
    Invoke(onKill);
}

void Tween::Goto(double elapsed) {
    elapsed_ = elapsed;
    const double d = duration;
    const int loopCount = loops < 0 ? -1 : std::max(loops, 1);
    bool done;
    int64_t loop;
    double local;
    // Without length there is nothing to divide by: the tween is done at once, even if set to loop
    // for ever.
    if (d <= 0) {
        done = true;
        loop = 0;
        local = 0;
    } else if (loopCount > 0 && elapsed + kEpsilon >= d * loopCount) {
        // Stays at the end of the last round; plain division would place the exact end at the
        // start of a further one.
        done = true;
        loop = loopCount - 1;
        local = d;
    } else {
        done = false;
        loop = int64_t(std::floor((elapsed + kEpsilon) / d));
        // With d = 0.5 and 1.2 s played, the round is 2 and local is 0.2. The epsilon can pick the
        // next round a hair early, which would make local negative without the clamp.
        local = std::clamp(elapsed - double(loop) * d, 0.0, d);
    }
    float f = d > 0 ? float(local / d) : 1.0f;
    // A yoyo with an even number of rounds therefore finishes on its start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1.0f - f;

    if (shape == TweenShape::Sequence) {
        // The ease of a sequence bends the time of its whole timeline, so the children speed up
        // and slow down together.
        float p = f <= 0 ? 0.0f : f >= 1 ? 1.0f : EvaluateEase(ease, f, overshoot);
        RenderSequence(double(p) * d);
        if (killed_) return;
        FireSequenceCallbacks(int(loop), double(p) * d);
    } else {
        Render(int(loop), f);
    }
    rendered_ = true;
    if (killed_) return;

    Invoke(onUpdate);
    if (killed_) return;
    const int64_t finished = done ? std::max(loopCount, 1) : loop;
    // A long frame can pass several rounds, and each gets its own call. The count drops only in
    // Rewind, so playing backward reports nothing twice.
    while (reportedLoops_ < finished) {
        ++reportedLoops_;
        Invoke(onStepComplete);
        if (killed_) return;
    }
    if (done && !completed_) {
        completed_ = true;
        Invoke(onComplete);
    }
}

void Tween::Render(int loop, float fraction) {
    if (shape == TweenShape::Interval || !set) return;
    Object* o = LiveTarget();
    if (hasTarget && !o) return;
    const float p = fraction <= 0   ? 0.0f
                    : fraction >= 1 ? 1.0f
                                    : EvaluateEase(ease, fraction, overshoot);
    switch (shape) {
        case TweenShape::Lerp:
        case TweenShape::Jump: {
            TweenValue a = start_, b = end_;
            // From 0 to 10, round 2 runs from 20 to 30.
            if (loopType == LoopType::Incremental && loop > 0) {
                TweenValue change = end_ - start_;
                a = start_ + change * float(loop);
                b = start_ + change * float(loop + 1);
            }
            TweenValue v = TweenValue::Lerp(a, b, p);
            if (shape == TweenShape::Jump && p > 0 && p < 1) {
                // Each hop is a parabola that peaks jumpPower above the line from start to end.
                float hops = p * float(std::max(jumpCount, 1));
                // With two hops and p = 0.25, q is 0.5 and the added height is the full jumpPower.
                float q = hops - std::floor(hops);
                v.c[1] += jumpPower * 4.0f * q * (1.0f - q);
            }
            set(o, v);
            break;
        }
        case TweenShape::Punch: {
            // Counts half waves and rounds to a whole number, so the sine is back at zero when p
            // reaches 1. At least two give one swing to each side.
            float swings = std::max(2.0f, std::round(float(vibrato) * duration));
            float w = std::sin(kPi * swings * p);
            // Only the backward swings are scaled; an elasticity of 0 removes them.
            if (w < 0) w *= elasticity;
            set(o, start_ + given * (w * (1.0f - p)));
            break;
        }
        case TweenShape::Shake:
            set(o, start_ + ShakeOffset(p));
            break;
        case TweenShape::Interval:
        case TweenShape::Sequence:
            break;
    }
}

// A vibrato of 10 over 0.5 s gives 5 segments and 6 points. The loop skips the first and last
// point, which keep the default value.
void Tween::BuildShakePath() {
    int segments = std::max(2, int(std::lround(float(vibrato) * duration)));
    shakePath_.assign(size_t(segments) + 1, TweenValue{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        // Each point lies roughly opposite the previous one, off by up to randomness degrees; the
        // first uses the random angle as it is.
        if (i > 1) angle += 180.0f + Random::Range(-randomness, randomness);
        float fade = fadeOut ? 1.0f - float(i) / float(segments) : 1.0f;
        float rad = angle * Deg2Rad;
        shakePath_[size_t(i)] =
            TweenValue::Of(Vec2(std::cos(rad) * given.c[0], std::sin(rad) * given.c[1]) * fade);
    }
}

TweenValue Tween::ShakeOffset(float p) const {
    if (shakePath_.size() < 2) return {};
    const int segments = int(shakePath_.size()) - 1;
    float pos = p * float(segments);
    // Capped one below the segment count so that the next point exists at p = 1. With 5 segments,
    // p = 0.5 lands halfway between points 2 and 3.
    int i = std::clamp(int(std::floor(pos)), 0, segments - 1);
    return TweenValue::Lerp(shakePath_[size_t(i)], shakePath_[size_t(i) + 1],
                            std::clamp(pos - float(i), 0.0f, 1.0f));
}

// Puts back the start value and clears the progress so callbacks can fire again. started_ stays
// set, so the next pass reuses the captured values and onStart is not repeated.
void Tween::Rewind() {
    if (shape == TweenShape::Sequence) {
        for (size_t i = children_.size(); i-- > 0;) {
            Tween* c = children_[i].tween.get();
            if (c && c->started_ && c->rendered_) c->Rewind();
        }
    } else if (shape != TweenShape::Interval && set) {
        Object* o = LiveTarget();
        if (!hasTarget || o) set(o, start_);
    }
    elapsed_ = 0;
    reportedLoops_ = 0;
    completed_ = false;
    rendered_ = false;
    callbackLoop_ = 0;
    callbackTime_ = -1;
}

void Tween::RenderSequence(double time) {
    // Children that the timeline is now before go back to their start, latest first, so that
    // the earliest one touching a value has the last word; then the rest play forward in order.
    for (size_t i = children_.size(); i-- > 0;) {
        Tween* c = children_[i].tween.get();
        if (c && time + kEpsilon < children_[i].at && c->started_ && c->rendered_) c->Rewind();
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Child& child = children_[i];
        Tween* c = child.tween.get();
        if (!c || time + kEpsilon < child.at) continue;
        // A child past its end is held there: one placed at 0.5 and lasting 0.3 gets 0.3 when the
        // timeline is at 1.
        double t = std::clamp(time - child.at, 0.0, c->FullDuration());
        if (!c->started_) c->Start();
        // A child whose time has not changed is left alone, so a finished one does not overwrite
        // what a later child writes to the same value.
        if (!c->rendered_ || t != c->elapsed_) c->Goto(t);
        if (killed_) return;
    }
}

void Tween::FireSequenceCallbacks(int loop, double time) {
    for (int j = callbackLoop_; j <= loop; ++j) {
        // Callbacks fire as the timeline passes them going forward, once per round.
        if (loopType == LoopType::Yoyo && j % 2 == 1) continue;
        // Starting below zero lets a callback placed at 0 fire in a new round.
        double lo = j == callbackLoop_ ? callbackTime_ : -1.0;
        double hi = j == loop ? time : double(duration);
        for (size_t i = 0; i < children_.size(); ++i) {
            const Child& child = children_[i];
            if (child.tween || !child.callback) continue;
            if (child.at > lo && child.at <= hi + kEpsilon) {
                Invoke(child.callback);
                if (killed_) return;
            }
        }
    }
    callbackLoop_ = loop;
    // Matches the tolerance used above, so a callback fired a hair early is not fired again next
    // time.
    callbackTime_ = time + kEpsilon;
}

// The child's delay becomes part of its place: at 1 with a delay of 0.2 and a length of 0.5, it
// starts at 1.2 and the timeline reaches at least 1.7.
void Tween::Insert(double at, std::unique_ptr<Tween> child) {
    if (!child) return;
    if (child->loops < 0) {
        Log::Warn("an endless tween added to a sequence plays one round");
        child->loops = 1;
    }
    child->nested_ = true;
    child->paused = false;
    child->delayElapsed_ = 0;
    double start = std::max(0.0, at + double(child->delay));
    duration = std::max(duration, float(start + child->FullDuration()));
    // Kept without the delay, so a joined tween lines up with the requested time.
    lastInsertAt_ = std::max(0.0, at);
    // Goes after entries with an equal time, so those keep the order they were added in.
    auto pos = std::upper_bound(children_.begin(), children_.end(), start,
                                [](double v, const Child& c) { return v < c.at; });
    Child entry;
    entry.at = start;
    entry.tween = std::move(child);
    children_.insert(pos, std::move(entry));
}

// The entry has no tween, which is how FireSequenceCallbacks recognises it. A callback past the
// end lengthens the timeline.
void Tween::InsertCallback(double at, Callback callback) {
    at = std::max(0.0, at);
    duration = std::max(duration, float(at));
    lastInsertAt_ = at;
    auto pos = std::upper_bound(children_.begin(), children_.end(), at,
                                [](double v, const Child& c) { return v < c.at; });
    Child entry;
    entry.at = at;
    entry.callback = std::move(callback);
    children_.insert(pos, std::move(entry));
}

void Tween::AppendInterval(float seconds) {
    // A Join after the gap starts where the gap begins, while an Append starts after it.
    lastInsertAt_ = duration;
    duration += std::max(0.0f, seconds);
}

}  // namespace kelvo
