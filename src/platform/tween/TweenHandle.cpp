/*
 * Forwards the fluent calls to the tween a handle refers to. Each call looks the tween up again
 * and does nothing if it is no longer in play; setters also refuse a tween inside a sequence. They
 * return a copy of the handle, so calls chain either way. The sequence calls compute a time on the
 * timeline, and adding a tween moves its ownership from the TweenSystem into the sequence.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Assert.h"
#include "platform/tween/TweenSystem.h"

namespace kelvo {

// A killed tween counts as gone even while the weak handle still finds it.
Tween* TweenHandle::Get() const {
    Tween* t = tween_.Get();
    return t && !t->IsKilled() ? t : nullptr;
}

bool TweenHandle::IsPlaying() const {
    Tween* t = Get();
    return t && !t->paused;
}

Tween* TweenHandle::Own() const {
    Tween* t = Get();
    return t && !t->IsNested() ? t : nullptr;
}

// The final test repeats the asserted conditions, so callers get nullptr if execution continues
// past a failed assert.
Tween* TweenHandle::OwnSequence(const char* call) const {
    Tween* t = Own();
    if (!t) return nullptr;
    KELVO_ASSERT(t->shape == TweenShape::Sequence, std::string(call) + " needs a sequence");
    KELVO_ASSERT(!t->IsStarted(), std::string(call) + " on a sequence that already plays");
    return t->shape == TweenShape::Sequence && !t->IsStarted() ? t : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    // Also puts the overshoot back to its default, undoing an earlier custom one.
    return SetEase(ease, kDefaultOvershoot);
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
    if (Tween* t = Own()) {
        // Allowed during play; the next write uses the new curve, so the value can jump.
        t->ease = ease;
        t->overshoot = overshoot;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Ignored once started, as the delay is then spent. Negative delays become 0.
    if (Tween* t = Own(); t && !t->IsStarted()) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Tween* t = Own()) {
        // Any negative count becomes -1 and 0 becomes 1.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    // Start works out the end value once, so a later change would have no effect. It has none
    // after From either, which fixes both ends itself.
    if (Tween* t = Own(); t && !t->IsStarted()) t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::From(bool relative) const {
    if (Tween* t = Own()) t->From(relative);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    if (Tween* t = Own()) t->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    // Replaces the earlier callback instead of adding to it, as do the other setters below.
    if (Tween* t = Own()) t->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (Tween* t = Own()) t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    if (Tween* t = Own()) t->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* t = Own()) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (Tween* t = Own()) t->onKill = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::Pause() const {
    if (Tween* t = Own()) t->paused = true;
    return *this;
}

TweenHandle TweenHandle::Play() const {
    if (Tween* t = Own()) t->paused = false;
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // A tween inside a sequence cannot be killed from its own handle; the sequence has to be.
    if (Tween* t = Own()) TweenSystem::Get().Kill(t, complete);
}

TweenHandle TweenHandle::Append(TweenHandle tween) const {
    // The current length is the insertion time: on a 1 s timeline the new tween goes in at 1.
    if (Tween* seq = OwnSequence("Append")) return Insert(float(seq->duration), tween);
    return *this;
}

TweenHandle TweenHandle::Join(TweenHandle tween) const {
    // Uses the time of the last addition, which may also be a callback or an interval.
    if (Tween* seq = OwnSequence("Join")) return Insert(float(seq->LastInsertAt()), tween);
    return *this;
}

TweenHandle TweenHandle::Insert(float seconds, TweenHandle tween) const {
    Tween* seq = OwnSequence("Insert");
    if (!seq) return *this;
    Tween* child = tween.Own();
    KELVO_ASSERT(child && child != seq,
                 "only a tween in play can join a sequence, and not the sequence itself");
    if (!child || child == seq) return *this;
    // From here the returned pointer owns the child. It is null when the child cannot be handed
    // over, and the sequence then stays unchanged.
    auto owned = TweenSystem::Get().TakeForSequence(child);
    KELVO_ASSERT(owned != nullptr, "a tween joins a sequence before it starts playing");
    if (owned) seq->Insert(seconds, std::move(owned));
    return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
    if (Tween* seq = OwnSequence("AppendInterval")) seq->AppendInterval(seconds);
    return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> callback) const {
    // Placed at the current end without lengthening the timeline, so a tween appended next begins
    // at the same moment.
    if (Tween* seq = OwnSequence("AppendCallback"))
        seq->InsertCallback(seq->duration, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::InsertCallback(float seconds, std::function<void()> callback) const {
    if (Tween* seq = OwnSequence("InsertCallback"))
        seq->InsertCallback(seconds, std::move(callback));
    return *this;
}

// Uses Get rather than Own, so it also answers for a tween inside a sequence. Loops and delay are
// not counted.
float TweenHandle::Duration() const {
    Tween* t = Get();
    return t ? t->duration : 0.0f;
}

// Runs on across rounds: a 0.5 s tween in its third round reads between 1 and 1.5.
float TweenHandle::Elapsed() const {
    Tween* t = Get();
    return t ? float(t->Elapsed()) : 0.0f;
}

}  // namespace kelvo
