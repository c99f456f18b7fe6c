/*
 * Keeps time for the entries on each track, blends their clips into a skeleton and reports
 * finished passes. A frame calls Update, then Apply, then DispatchEvents: Update moves time on,
 * starts queued entries and gathers completions, Apply writes the pose, and DispatchEvents runs
 * the callbacks. Apply also remembers the clips it used, so that the next call can put back slots
 * whose clip has stopped. Clips are held by plain pointer and must outlive their use here, that
 * memory included.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Log.h"
#include "platform/skeleton/AnimationClip.h"

namespace kelvo {

// Growing tracks_ can move its elements, so the returned reference holds only until a higher track
// is first used.
AnimationState::Track& AnimationState::TrackAt(int track) {
    track = std::max(track, 0);
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    return tracks_[size_t(track)];
}

AnimationState::EntryPtr AnimationState::MakeEntry(int track, const AnimationClip& clip, bool loop,
                                                   float mixDuration) const {
    auto entry = std::make_shared<TrackEntry>();
    entry->clip_ = &clip;
    entry->name_ = clip.name;
    entry->track_ = std::max(track, 0);
    entry->duration_ = clip.duration;
    entry->loop = loop;
    entry->mixDuration = mixDuration;
    return entry;
}

// A negative startTime is a wait: at -0.5 the entry stays unseen for half a second at normal
// speed. Dropping the old entry's own from_ keeps the chain one link long, so a fade blends at
// most two clips and finished entries are released.
void AnimationState::Start(Track& t, EntryPtr entry, float startTime) {
    EntryPtr old = t.current;
    entry->trackTime_ = startTime;
    entry->mixTime_ = std::max(startTime, 0.0f);
    entry->current_ = true;
    if (old) {
        old->current_ = false;
        // Only a pose that was actually showing can be faded out of; older fades are cut short.
        if (old->trackTime_ >= 0) entry->from_ = old;
        old->from_.reset();
    }
    t.current = std::move(entry);
}

AnimationState::EntryPtr AnimationState::SetAnimation(int track, const AnimationClip& clip,
                                                      bool loop, float mixDuration) {
    Track& t = TrackAt(track);
    for (auto& queued : t.queue) queued->current_ = false;
    t.queue.clear();
    EntryPtr entry = MakeEntry(track, clip, loop, mixDuration);
    Start(t, entry, 0);
    return entry;
}

AnimationState::EntryPtr AnimationState::AddAnimation(int track, const AnimationClip& clip,
                                                      bool loop, float delay, float mixDuration) {
    Track& t = TrackAt(track);
    EntryPtr entry = MakeEntry(track, clip, loop, mixDuration);
    if (!t.current) {
        Start(t, entry, -std::max(delay, 0.0f));
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // startAfter_ is measured on the track time of the entry before it. A queued predecessor has
    // not begun, so it counts from 0.
    const float lastTime = t.queue.empty() ? std::max(last.trackTime_, 0.0f) : 0.0f;
    const float d = last.duration_;
    // A looping entry gives way at the end of the pass it is in; one that does not loop at its end.
    const float end =
        last.loop && d > 0 ? d * (1 + std::floor(lastTime / d)) : std::max(d, lastTime);
    // A looping 2 second entry at time 5 is in its third pass, so end is 6 and a delay of 0.5
    // gives 6.5. A negative delay starts the new entry before that end.
    entry->startAfter_ = std::max(end + delay, 0.0f);
    t.queue.push_back(entry);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    Track& t = tracks_[size_t(track)];
    if (t.current) {
        // A cleared track leaves the figure as it stands, slots included.
        auto forget = [&](const TrackEntry* e) {
            // Without this the next Apply would take the clip for one that has stopped and reset
            // its slots.
            if (e)
                appliedLast_.erase(std::remove(appliedLast_.begin(), appliedLast_.end(), e->clip_),
                                   appliedLast_.end());
        };
        forget(t.current.get());
        forget(t.current->from_.get());
        t.current->current_ = false;
        t.current->from_.reset();
    }
    t.current.reset();
    t.queue.clear();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
}

void AnimationState::Reset() {
    // Runs before tracks_ is emptied so that entries a caller still holds are marked as no longer
    // current.
    ClearTracks();
    tracks_.clear();
    completed_.clear();
    appliedLast_.clear();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].current.get();
}

void AnimationState::Advance(const EntryPtr& entry, float dt) {
    entry->trackTime_ += dt * entry->timeScale;
    if (entry->trackTime_ < 0) return;
    const float d = entry->duration_;
    int passes = entry->passes_;
    if (d <= 0 || !entry->loop) {
        if (entry->trackTime_ >= d) passes = 1;
    } else {
        // With a duration of 2, track time 7 means three finished passes; if one was already
        // counted, two completions are added. Past the limit of 8 the rest are dropped, not
        // delayed, because passes_ still takes the full count.
        passes = std::max(passes, int(std::floor(entry->trackTime_ / d)));
    }
    // A long frame can end several passes; each gets its callback (a stall is cut short).
    for (int i = 0; i < std::min(passes - entry->passes_, 8); ++i) completed_.push_back(entry);
    entry->passes_ = std::max(passes, entry->passes_);
}

void AnimationState::Update(float dt) {
    for (Track& t : tracks_) {
        if (!t.current) continue;
        EntryPtr entry = t.current;
        Advance(entry, dt);
        if (TrackEntry* from = entry->from_.get()) {
            // The outgoing entry keeps moving during the fade but bypasses Advance, so it reports
            // no more completions. The fade itself runs on plain dt, whatever the entry's
            // timeScale.
            from->trackTime_ += dt * from->timeScale;
            entry->mixTime_ += dt;
            if (entry->mixTime_ >= entry->mixDuration) entry->from_.reset();
        }
        // Loops because one long frame can run through several short entries; each round compares
        // against the entry just started.
        while (!t.queue.empty() && t.current->trackTime_ >= t.queue.front()->startAfter_) {
            EntryPtr next = t.queue.front();
            t.queue.erase(t.queue.begin());
            const float leftover = t.current->trackTime_ - next->startAfter_;
            Start(t, next, 0);
            // The time past the hand-over belongs to the new entry.
            Advance(next, leftover);
            // Start set the fade clock to 0 and Advance does not touch it, so the leftover is
            // added here.
            next->mixTime_ = leftover;
        }
    }
}

void AnimationState::ApplyEntry(Skeleton& skeleton, const TrackEntry& entry) {
    if (entry.clip_) entry.clip_->Apply(skeleton, entry.AnimationTime());
}

// A result below 1 guarantees that from_ is set, which Apply relies on. A fade 0.05 seconds into
// 0.2 gives 0.25.
float AnimationState::MixAlpha(const TrackEntry& entry) {
    if (!entry.from_ || entry.mixDuration <= 0) return 1;
    return Clamp01(entry.mixTime_ / entry.mixDuration);
}

void AnimationState::Apply(Skeleton& skeleton) {
    appliedNow_.clear();
    for (const Track& t : tracks_) {
        const TrackEntry* entry = t.current.get();
        if (!entry || entry->trackTime_ < 0) continue;
        // A clip that is fading out still counts as playing, so its slots are not reset until the
        // fade is over.
        if (MixAlpha(*entry) < 1 && entry->from_->clip_) appliedNow_.push_back(entry->from_->clip_);
        if (entry->clip_) appliedNow_.push_back(entry->clip_);
    }
    // Comes before any posing, so a slot that a playing clip also keys is written again below.
    for (const AnimationClip* clip : appliedLast_)
        if (std::find(appliedNow_.begin(), appliedNow_.end(), clip) == appliedNow_.end())
            clip->SetKeyedSlotsToSetupPose(skeleton);
    appliedLast_.swap(appliedNow_);
    if (appliedLast_.empty()) return;

    skeleton.SetBonesToSetupPose();
    for (const Track& t : tracks_) {
        const TrackEntry* entry = t.current.get();
        if (!entry || entry->trackTime_ < 0) continue;
        const float alpha = MixAlpha(*entry);
        if (alpha >= 1) {
            ApplyEntry(skeleton, *entry);
            continue;
        }
        const TrackEntry* from = entry->from_.get();
        // Pose the bones once as the old entry leaves them and once as the new one does, then
        // blend: bones only the old one keyed fade back towards what lies under this track.
        mixBase_ = skeleton.Poses();
        ApplyEntry(skeleton, *from);
        mixFrom_ = skeleton.Poses();
        // Going back to the base keeps the old entry's bones from showing through where the new
        // clip has no keys. Slots are not blended: the new clip's keyed values win at once, and
        // slots only the old one keys hold its values during the fade.
        skeleton.Poses() = mixBase_;
        ApplyEntry(skeleton, *entry);
        std::vector<BonePose>& poses = skeleton.Poses();
        for (size_t i = 0; i < poses.size(); ++i) {
            const BonePose& a = mixFrom_[i];
            BonePose& b = poses[i];
            b.position = Vec2::Lerp(a.position, b.position, alpha);
            b.rotation = a.rotation + WrapAngle(b.rotation - a.rotation) * alpha;
            b.scale = Vec2::Lerp(a.scale, b.scale, alpha);
        }
    }
}

void AnimationState::DispatchEvents() {
    if (completed_.empty()) return;
    std::vector<EntryPtr> events;
    // The local list keeps its entries alive and the loop valid even if a callback clears tracks
    // or calls Reset.
    events.swap(completed_);
    for (const EntryPtr& entry : events) {
        if (!entry || !entry->onComplete) continue;
        // Caught per entry, so one failing callback does not stop the ones after it.
        try {
            entry->onComplete(*entry);
        } catch (const std::exception& e) {
            Log::Error("completion of animation \"", entry->AnimationName(),
                       "\" failed: ", e.what());
        } catch (...) {
            Log::Error("completion of animation \"", entry->AnimationName(), "\" failed");
        }
    }
}

}  // namespace kelvo
