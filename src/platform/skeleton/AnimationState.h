#pragma once
// Plays animations on numbered tracks: each track has a current entry and a queue. Higher
// tracks are applied after lower ones, so a track 1 animation overrides what it keys on top of
// track 0. Advancing fires completion callbacks only in DispatchEvents, after the pose is
// applied, so a callback may set or queue animations safely.
#include <memory>
#include <vector>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/TrackEntry.h"

namespace kelvo {

class AnimationState {
public:
    /// Entries are shared: the caller may keep one after its track has moved on.
    using EntryPtr = std::shared_ptr<TrackEntry>;

    /// Replaces what `track` plays (and drops its queue) with `clip` from its start. The entry
    /// fades in over the old one for `mixDuration` seconds.
    EntryPtr SetAnimation(int track, const AnimationClip& clip, bool loop, float mixDuration);
    /// Queues `clip` on `track`: it starts `delay` seconds after the last entry there ends
    /// (a looping one at the end of the pass it is in), or after `delay` on an empty track.
    EntryPtr AddAnimation(int track, const AnimationClip& clip, bool loop, float delay,
                          float mixDuration);
    /// Stops a track (its queue too); the pose stays as it was last applied.
    void ClearTrack(int track);
    /// Stops every track.
    void ClearTracks();
    /// Forgets everything, also which animations were applied last (for a change of data).
    void Reset();
    /// The entry `track` plays now, or nullptr.
    TrackEntry* GetCurrent(int track) const;
    /// Tracks used so far (one past the highest track number set).
    int TrackCount() const { return int(tracks_.size()); }

    /// Moves every track on by `dt` seconds, starting queued entries as their time comes (the
    /// time left over goes to the new entry, so chains do not drift).
    void Update(float dt);
    /// Poses the skeleton from every playing track, from the set-up pose. Slots keyed by an
    /// animation that no longer plays go back to their set-up attachment and colour; slots no
    /// animation keys keep what code gave them. With nothing playing the bones are left alone.
    void Apply(Skeleton& skeleton);
    /// Runs the completion callbacks gathered by Update; an exception from one is logged.
    void DispatchEvents();

private:
    struct Track {
        EntryPtr current;
        std::vector<EntryPtr> queue;
    };
    Track& TrackAt(int track);
    EntryPtr MakeEntry(int track, const AnimationClip& clip, bool loop, float mixDuration) const;
    void Start(Track& t, EntryPtr entry, float startTime);
    void Advance(const EntryPtr& entry, float dt);
    void ApplyEntry(Skeleton& skeleton, const TrackEntry& entry);
    static float MixAlpha(const TrackEntry& entry);

    std::vector<Track> tracks_;
    std::vector<EntryPtr> completed_;
    std::vector<const AnimationClip*> appliedLast_;
    std::vector<const AnimationClip*> appliedNow_;
    std::vector<BonePose> mixBase_;
    std::vector<BonePose> mixFrom_;
};

}  // namespace kelvo
